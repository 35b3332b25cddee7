/*
 * Turns the steering wheel model from the horizontal input axis. Each update takes the body's
 * speed, picks a steering range from it, adds a random wobble and eases the shown angle from its
 * last value towards the sum. The angle is applied on top of the rest pose stored by start(), so
 * turns do not pile up.
 */
#include "game/cameras/SteeringWheelRotation.hpp"

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void SteeringWheelRotation::declare(vt::TypeDecl<SteeringWheelRotation>& d) {
    VT_FIELD(d, lowestSpeedAtSteer);
    VT_FIELD(d, steerWheelRotateFactor);
    VT_FIELD(d, lowSpeedSteerAngle);
    VT_FIELD(d, highSpeedSteerAngle);
    VT_FIELD(d, steerWheel);
    VT_FIELD(d, controlled);
    VT_FIELD(d, RB);
}
VT_DEFINE_TYPE(SteeringWheelRotation)

namespace {
float lerp01(float a, float b, float t) { return a + (b - a) * vt::clampv(t, 0.0f, 1.0f); }
}  // namespace

void SteeringWheelRotation::start() {
    if (steerWheel) rot = steerWheel->transform().localRotation();
}

void SteeringWheelRotation::update() {
    if (!controlled) return;
    const float dt = time().deltaTime();
    // Metres a second to km/h: 10 m/s reads 36. Without a body the car counts as standing still.
    speed = RB ? RB->velocity().length() * 3.6f : 0.0f;
    if (angleChangeTimer < 0) {
        // At 50 km/h the wobble lies within 20 degrees either way; at rest it is 0.
        steerwheelOffset = random().range(-kWobblePerKmh, kWobblePerKmh) * speed;
        // Adding, not assigning, carries the overshoot below 0 into the next interval.
        angleChangeTimer += random().range(0.2f, 1.0f);
    }
    // With the defaults, 22.5 m/s is half of 45, giving 32 + (1 - 32) * 0.5 = 16.5 degrees. A
    // threshold of 0 or less takes the high-speed range and avoids the division.
    currentSteerAngle = lerp01(lowSpeedSteerAngle, highSpeedSteerAngle,
                               lowestSpeedAtSteer > 0 ? (speed / 3.6f) / lowestSpeedAtSteer : 1.0f);
    currentSteerAngle *= world().service<vt::Input>().getAxis("Horizontal");
    const float target = currentSteerAngle * kTurnsPerRange + steerwheelOffset;
    newAngle = lerp01(oldAngle, target, steerWheelRotateFactor * dt);
    steerWheelAngle = newAngle;
    if (steerWheel)
        steerWheel->transform().setLocalRotation(rot * vt::Quat::angleAxis(steerWheelAngle, vt::Vec3::up()));
    oldAngle = steerWheelAngle;
    timer = 0;
    angleChangeTimer -= dt;
}

}  // namespace game
