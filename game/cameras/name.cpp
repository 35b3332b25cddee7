/*
 * Registers a behaviour with no fields or methods of its own.
 */
#include "game/cameras/name.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void name::declare(vt::TypeDecl<name>&) {}
VT_DEFINE_TYPE(name)

}  // namespace game
