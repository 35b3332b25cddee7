/*
 * Registers a single rotation field and adds no behaviour.
 */
#include "game/missions/nos.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void nos::declare(vt::TypeDecl<nos>& d) { VT_FIELD(d, rotationcar); }
VT_DEFINE_TYPE(nos)

}  // namespace game
