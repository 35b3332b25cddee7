#pragma once
// An AI car driver: drives the vehicle controller on its object towards a target transform,
// slowing for sharp turns and for the arrival, and backing out when it is stuck.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {

class VehicleController;

class CarAI : public Behaviour {
    VT_TYPE(CarAI)
public:
    Handle<Object> target;
    float maxSpeed = 90;          // km/h on a straight
    float turnSpeed = 30;         // km/h through a turn of sharpTurnAngle or more
    float sharpTurnAngle = 45;    // degrees off the nose
    float fullLockAngle = 30;     // degrees off the nose that take the full steer
    float arriveDistance = 4;     // metres: stops here
    float stuckTime = 1.5f;       // seconds of pushing without moving
    float reverseTime = 1.5f;     // seconds spent backing out

    void setTarget(Object* t) { target = t; }
    void SetTarget(Handle<Object> t) { target = t; }  // by name, from bindings
    bool arrived() const { return arrived_; }
    bool reversing() const { return reverseLeft_ > 0; }

    void awake() override;
    void fixedUpdate() override;

private:
    Handle<VehicleController> car_;
    float stuckFor_ = 0;
    float reverseLeft_ = 0;
    float reverseSteer_ = 0;
    bool arrived_ = false;
};

}  // namespace vt
