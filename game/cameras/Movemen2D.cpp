#include "game/cameras/Movemen2D.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void Movemen2D::declare(vt::TypeDecl<Movemen2D>& d) {
    VT_FIELD(d, speed);
    VT_FIELD(d, endPos);
    VT_FIELD(d, startPos);
    VT_FIELD(d, time);
    VT_FIELD(d, X);
    VT_FIELD(d, Y);
}
VT_DEFINE_TYPE(Movemen2D)

namespace {
vt::Vec3 onAxis(int axis, float value) { return axis == 0 ? vt::Vec3{value, 0, 0} : vt::Vec3{0, value, 0}; }
}  // namespace

void Movemen2D::start() {
    if (X) transform().setLocalPosition(onAxis(0, startPos));
    if (Y) transform().setLocalPosition(onAxis(1, startPos));
}

void Movemen2D::update() {
    if (X) slide(0);
    if (Y) slide(1);
}

void Movemen2D::slide(int axis) {
    vt::Vec3 p = transform().localPosition();
    float& coordinate = axis == 0 ? p.x : p.y;
    if (coordinate <= endPos) {
        // A step a frame, not a speed: the slide is as quick as the frame rate.
        coordinate += speed;
        transform().setLocalPosition(p);
        return;
    }
    // Both axes share the one rest clock.
    if (localtime <= time) {
        localtime += Behaviour::time().deltaTime();
    } else {
        localtime = 0;
        transform().setLocalPosition(onAxis(axis, startPos));
    }
}

}  // namespace game
