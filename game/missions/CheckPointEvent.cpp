/*
 * Registers the marker type with an empty field list.
 */
#include "game/missions/CheckPointEvent.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void CheckPointEvent::declare(vt::TypeDecl<CheckPointEvent>&) {}
VT_DEFINE_TYPE(CheckPointEvent)

}  // namespace game
