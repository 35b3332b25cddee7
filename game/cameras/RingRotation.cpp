/*
 * Adds speed times frame time to each axis switched on: at speed 10 a 0.1 s frame turns it 1
 * degree, or -1 with inverse set.
 */
#include "game/cameras/RingRotation.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void RingRotation::declare(vt::TypeDecl<RingRotation>& d) {
    VT_FIELD(d, speed);
    VT_FIELD(d, x);
    VT_FIELD(d, y);
    VT_FIELD(d, z);
    VT_FIELD(d, inverse);
}
VT_DEFINE_TYPE(RingRotation)

void RingRotation::update() {
    const float step = (inverse ? -speed : speed) * time().deltaTime();
    if (x) transform().rotate(vt::Vec3{step, 0, 0});
    if (y) transform().rotate(vt::Vec3{0, step, 0});
    if (z) transform().rotate(vt::Vec3{0, 0, step});
}

}  // namespace game
