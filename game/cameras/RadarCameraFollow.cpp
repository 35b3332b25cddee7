/*
 * Eases heading and height from the camera's own current transform, so no smoothing state is kept
 * between frames; without a target the transform is left alone.
 */
#include "game/cameras/RadarCameraFollow.hpp"

#include "game/cameras/CameraMath.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void RadarCameraFollow::declare(vt::TypeDecl<RadarCameraFollow>& d) {
    VT_FIELD(d, target);
    VT_FIELD(d, distance);
    VT_FIELD(d, height);
    VT_FIELD(d, rotationDamping);
    VT_FIELD(d, heightDamping);
}
VT_DEFINE_TYPE(RadarCameraFollow)

void RadarCameraFollow::lateUpdate() {
    if (!target) return;
    const float dt = time().deltaTime();
    const vt::Transform& t = target->transform();
    const float wantedHeading = cameras::headingOf(t.rotation());
    const float wantedHeight = t.position().y + height;
    // Read through the heading helper: looking straight down, Euler yaw is not defined.
    const float heading = cameras::lerpAngle(cameras::headingOf(transform().rotation()), wantedHeading,
                                             rotationDamping * dt);
    const float y = transform().position().y;
    // The clamp stops a long frame from overshooting: at damping 2 and dt 0.1 a fifth of the gap
    // closes, and from dt 0.5 up the whole gap.
    const float h = y + (wantedHeight - y) * vt::clampv(heightDamping * dt, 0.0f, 1.0f);
    const vt::Quat rotation = vt::Quat::euler(90, heading, 0);
    vt::Vec3 position = t.position() - rotation * vt::Vec3::forward() * distance;
    // Pitched 90 degrees, the offset runs along the vertical, so x and z stay the target's and the
    // eased height replaces y.
    position.y = h;
    transform().setPosition(position);
    transform().setRotation(rotation);
}

}  // namespace game
