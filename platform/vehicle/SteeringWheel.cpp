/*
 * Turns pointer movement round the wheel's centre into a clamped steering angle, shown as a
 * rotation. A press only records where the pointer starts, each drag adds the change since the
 * last one, and tick unwinds the angle once the drag is over.
 */
#include "platform/vehicle/SteeringWheel.hpp"

#include <cmath>

#include "platform/core/Object.hpp"
#include "platform/ui/SelectableDecl.hpp"

namespace vt {

namespace {
float pointerAngle(Vec2 p, const Rect& r) {
    const Vec2 c = r.center();
    return std::atan2(p.y - c.y, p.x - c.x) * kRad2Deg;
}
}  // namespace

void SteeringWheel::pointerDown(Vec2 p, const Rect& r) {
    dragging_ = true;
    lastPointerAngle_ = pointerAngle(p, r);
}

void SteeringWheel::pointerDrag(Vec2 p, const Rect& r) {
    if (!dragging_) return;
    const float a = pointerAngle(p, r);
    // The angle jumps at 180 degrees: a move from 170 to -170 gives -340, which wraps to a turn of
    // 20.
    float delta = a - lastPointerAngle_;
    while (delta > 180) delta -= 360;
    while (delta < -180) delta += 360;
    lastPointerAngle_ = a;
    // Screen angles grow anticlockwise; turning clockwise steers right.
    angle_ = clampv(angle_ - delta, -maxAngle, maxAngle);
    transform().setLocalRotation(Quat::angleAxis(-angle_, Vec3::forward()));
}

void SteeringWheel::pointerUp(bool) { dragging_ = false; }

void SteeringWheel::tick(float dt) {
    // A drag also ends here when held() turns false, even if pointerUp never came.
    if (dragging_ && held()) return;
    dragging_ = false;
    if (angle_ == 0) return;
    angle_ = moveTowards(angle_, 0, returnSpeed * dt);
    transform().setLocalRotation(Quat::angleAxis(-angle_, Vec3::forward()));
}

void SteeringWheel::declare(TypeDecl<SteeringWheel>& d) {
    declareSelectable(d);
    VT_FIELD(d, maxAngle);
    VT_FIELD(d, returnSpeed);
}
VT_DEFINE_TYPE(SteeringWheel)

}  // namespace vt
