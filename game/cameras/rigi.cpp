/*
 * Registers a behaviour that adds no data and overrides nothing.
 */
#include "game/cameras/rigi.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game {

void rigi::declare(vt::TypeDecl<rigi>&) {}
VT_DEFINE_TYPE(rigi)

}  // namespace game
