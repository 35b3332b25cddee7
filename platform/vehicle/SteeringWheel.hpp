#pragma once
// An on-screen steering wheel: dragging the pointer round its centre turns it, letting go
// brings it back. Its steer is the angle over the lock, -1..1, right positive.
#include "platform/ui/Selectable.hpp"

namespace vt {

class SteeringWheel : public Selectable {
    VT_TYPE(SteeringWheel)
public:
    float maxAngle = 270;     // degrees of lock either way
    float returnSpeed = 540;  // degrees a second back to the centre once let go

    float angle() const { return angle_; }
    float steer() const { return angle_ / (maxAngle > 1 ? maxAngle : 1); }
    bool dragging() const { return dragging_; }
    // Lets a released wheel come back; the driving controls call it every frame.
    void tick(float dt);

protected:
    void pointerDown(Vec2 canvasPoint, const Rect& rect) override;
    void pointerDrag(Vec2 canvasPoint, const Rect& rect) override;
    void pointerUp(bool over) override;
    bool draggable() const override { return true; }

private:
    float angle_ = 0;
    float lastPointerAngle_ = 0;
    bool dragging_ = false;
};

}  // namespace vt
