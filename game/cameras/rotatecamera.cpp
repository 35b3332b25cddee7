/*
 * Turns by speed times frame time, so a negative speed turns the other way and 0 holds still.
 */
#include "game/cameras/rotatecamera.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void rotatecamera::declare(vt::TypeDecl<rotatecamera>& d) { VT_FIELD(d, speed); }
VT_DEFINE_TYPE(rotatecamera)

void rotatecamera::update() { transform().rotate(vt::Vec3::up(), speed * time().deltaTime()); }

}  // namespace game
