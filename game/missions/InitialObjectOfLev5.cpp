/*
 * Only registers the type, declaring no fields or methods for it.
 */
#include "game/missions/InitialObjectOfLev5.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void InitialObjectOfLev5::declare(vt::TypeDecl<InitialObjectOfLev5>&) {}
VT_DEFINE_TYPE(InitialObjectOfLev5)

}  // namespace game
