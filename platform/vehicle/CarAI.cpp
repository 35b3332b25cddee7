/*
 * Turns the flat direction to the target into throttle, brake and steer inputs on the vehicle
 * controller, once per fixed step. The step tries its cases in order and returns at the first that
 * applies: no target, backing out, arrived, then normal driving. Normal driving also times how
 * long the car pushes without moving, and that timer starts the next backing out.
 */
#include "platform/vehicle/CarAI.hpp"

#include <cmath>

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

void CarAI::awake() {
    car_ = getComponent<VehicleController>();
    if (car_) car_->isPlayerControlled = false;
}

void CarAI::fixedUpdate() {
    VehicleController* car = car_.get();
    // Looks again on each step while the controller is missing; driving starts on the step after
    // it is found.
    if (!car) {
        car_ = getComponent<VehicleController>();
        return;
    }
    // Set again each step, so player control switched on elsewhere does not last while this runs.
    car->isPlayerControlled = false;
    const float dt = time().fixedDeltaTime();
    Object* t = target.get();
    if (!t) {
        car->throttleInput = 0;
        car->brakeInput = car->speed > 1 ? 1.0f : 0.0f;
        car->steerInput = 0;
        return;
    }
    const Vec3 to = t->transform().position() - transform().position();
    const Vec3 local = transform().inverseTransformDirection(Vec3{to.x, 0, to.z});
    const float dist = Vec3{to.x, 0, to.z}.length();
    const float angle = std::atan2(local.x, local.z) * kRad2Deg;  // right positive
    arrived_ = dist <= arriveDistance;

    // Comes before the arrival check, so a started reverse runs its full time.
    if (reverseLeft_ > 0) {
        // Backing out: brake at a standstill reverses, with the wheels turned the other way.
        reverseLeft_ -= dt;
        car->throttleInput = 0;
        car->brakeInput = 1;
        car->steerInput = reverseSteer_;
        return;
    }
    if (arrived_) {
        car->throttleInput = 0;
        car->brakeInput = car->speed > 0.5f ? 1.0f : 0.0f;
        car->steerInput = 0;
        stuckFor_ = 0;
        return;
    }
    // With fullLockAngle 30, a target 15 degrees to the right gives 0.5. The floor of 1 keeps a
    // zero angle setting from dividing by zero.
    const float steer = clampv(angle / std::max(fullLockAngle, 1.0f), -1.0f, 1.0f);
    const float sharp = clampv(std::fabs(angle) / std::max(sharpTurnAngle, 1.0f), 0.0f, 1.0f);
    // With the defaults: 90 straight ahead, 60 at 22.5 degrees, 30 from 45 on. The arrival cap
    // then gives about 33.5 km/h at 10 m with arriveDistance 4.
    float desired = maxSpeed + (turnSpeed - maxSpeed) * sharp;
    // Arrive: no faster than what still stops in time (about 6 m/s squared).
    desired = std::min(desired, std::sqrt(2.0f * 6.0f * std::max(0.0f, dist - arriveDistance)) * 3.6f + 3.0f);
    const float kmh = car->speed;
    car->steerInput = steer;
    // Between desired and 8 km/h above it the car coasts, which keeps it from flicking between
    // pedals. For a desired 30: at 25 the throttle is 0.5, at 35 both are 0, at 40 the brake is
    // 0.5.
    car->throttleInput = kmh < desired ? clampv((desired - kmh) / 10.0f, 0.3f, 1.0f) : 0.0f;
    car->brakeInput = kmh > desired + 8 ? clampv((kmh - desired) / 20.0f, 0.2f, 1.0f) : 0.0f;

    // Throttle is either 0 or at least 0.3, so whenever the car accelerates it passes the 0.25
    // test.
    if (car->throttleInput > 0.25f && kmh < 2.0f) stuckFor_ += dt;
    else stuckFor_ = 0;
    if (stuckFor_ >= stuckTime) {
        stuckFor_ = 0;
        reverseLeft_ = reverseTime;
        reverseSteer_ = -steer;
    }
}

void CarAI::declare(TypeDecl<CarAI>& d) {
    VT_FIELD(d, target);
    VT_FIELD(d, maxSpeed);
    VT_FIELD(d, turnSpeed);
    VT_FIELD(d, sharpTurnAngle);
    VT_FIELD(d, fullLockAngle);
    VT_FIELD(d, arriveDistance);
    VT_FIELD(d, stuckTime);
    VT_FIELD(d, reverseTime);
    VT_METHOD(d, SetTarget);
}
VT_DEFINE_TYPE(CarAI)

}  // namespace vt
