/*
 * Steers a dynamic Rigidbody from stored inputs. move() clamps and keeps forward and turn, and
 * each fixedUpdate() turns them into a rotation and a change of horizontal velocity. Without a
 * body, or with a kinematic one, the step does nothing.
 */
#include "platform/physics/CharacterMotor.hpp"

#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace vt {

void CharacterMotor::declare(TypeDecl<CharacterMotor>& d) {
    VT_FIELD(d, walkSpeed);
    VT_FIELD(d, backSpeed);
    VT_FIELD(d, turnSpeed);
    VT_FIELD(d, acceleration);
}
VT_DEFINE_TYPE(CharacterMotor)

void CharacterMotor::move(float forward, float turn) {
    forward_ = clampv(forward, -1.0f, 1.0f);
    turn_ = clampv(turn, -1.0f, 1.0f);
}

void CharacterMotor::awake() {
    // A walker that tips over on a kerb cannot get up again.
    if (auto* body = getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void CharacterMotor::fixedUpdate() {
    auto* body = getComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    const float dt = time().fixedDeltaTime();
    // Heading about the vertical only, whatever the body was left at.
    Vec3 fwd = transform().forward();
    fwd.y = 0;
    // Facing +z gives 0 degrees, facing +x gives 90. A body pointing straight up or down has no
    // ground heading and falls back to 0.
    float yaw = fwd.sqrLength() > 1e-8f ? std::atan2(fwd.x, fwd.z) * kRad2Deg : 0.0f;
    if (turn_ != 0) {
        yaw += turn_ * turnSpeed * dt;
        body->moveRotation(Quat::euler(0, yaw, 0));
    }
    const Vec3 heading = Quat::euler(0, yaw, 0) * Vec3::forward();
    const float speed = forward_ >= 0 ? forward_ * walkSpeed : forward_ * backSpeed;
    const Vec3 v = body->velocity();
    const Vec3 ground{v.x, 0, v.z};
    const Vec3 want = heading * speed;
    Vec3 change = want - ground;
    const float most = acceleration * dt;
    // Caps the change, not the speed: at acceleration 16 and a 0.02 s step it is 0.32 m/s, so
    // reaching 4 m/s from rest takes 13 steps.
    if (change.length() > most) change = change.normalized() * most;
    body->setVelocity({v.x + change.x, v.y, v.z + change.z});
}

}  // namespace vt
