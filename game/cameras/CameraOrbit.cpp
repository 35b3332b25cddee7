/*
 * Keeps yaw, pitch and zoom as its own state, seeded in start, and rebuilds the camera's pose from
 * them in each late update. A held drag changes the angles; without one, driving input pulls the
 * yaw towards the target's heading.
 */
#include "game/cameras/CameraOrbit.hpp"

#include <cmath>

#include "game/cameras/CameraMath.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace game {

void CameraOrbit::declare(vt::TypeDecl<CameraOrbit>& d) {
    VT_FIELD(d, target);
    VT_FIELD(d, targetHeight);
    VT_FIELD(d, distance);
    VT_FIELD(d, maxDistance);
    VT_FIELD(d, minDistance);
    VT_FIELD(d, xSpeed);
    VT_FIELD(d, ySpeed);
    VT_FIELD(d, yMinLimit);
    VT_FIELD(d, yMaxLimit);
    VT_FIELD(d, zoomRate);
    VT_FIELD(d, rotationDampening);
    VT_FIELD(d, zoomDampening);
}
VT_DEFINE_TYPE(CameraOrbit)

float CameraOrbit::ClampAngle(float angle, float min, float max) {
    // Takes off at most one turn before clamping: 370 becomes 10, but 350 stays and clamps to the
    // maximum.
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return vt::clampv(angle, min, max);
}

void CameraOrbit::start() {
    const vt::Vec3 e = transform().eulerAngles();
    xDeg = e.y;
    // Euler angles read back in [0, 360): a camera tilted 10 degrees up reads 350, which the
    // pitch limits would snap to looking straight down on the first frame.
    yDeg = cameras::signedAngle(e.x);
    currentDistance = desiredDistance = correctedDistance = distance;
}

void CameraOrbit::lateUpdate() {
    drag_.track(world());
    if (!target) return;
    const vt::Input& in = world().service<vt::Input>();
    const float dt = time().deltaTime();
    if (drag_.held()) {
        if (!drag_.turnsCamera(world())) return;  // the UI has the pointer: keep the pose
        xDeg += in.getAxis("Mouse X") * xSpeed * 0.02f;
        yDeg -= in.getAxis("Mouse Y") * ySpeed * 0.02f;
    } else if (in.getAxis("Vertical") != 0 || in.getAxis("Horizontal") != 0) {
        // Closes a fraction of the remaining angle each frame: at the default 3 and a frame of
        // 1/60 s, 5 percent.
        xDeg = cameras::lerpAngle(transform().eulerAngles().y, target->transform().eulerAngles().y,
                                  rotationDampening * dt);
    }
    yDeg = ClampAngle(yDeg, float(yMinLimit), float(yMaxLimit));
    const vt::Quat rotation = vt::Quat::euler(yDeg, xDeg, 0);

    // The step grows with the distance, so zooming is finer close in: at distance 10 and rate 40,
    // a wheel value of 0.1 over 0.02 s takes off 0.8.
    desiredDistance -= in.getAxis("Mouse ScrollWheel") * dt * float(zoomRate) * std::fabs(desiredDistance);
    desiredDistance = vt::clampv(desiredDistance, minDistance, maxDistance);
    correctedDistance = desiredDistance;
    // The fraction is capped at 1 so that a long frame lands on the wanted distance instead of
    // overshooting it.
    currentDistance += (correctedDistance - currentDistance) * vt::clampv(dt * zoomDampening, 0.0f, 1.0f);
    currentDistance = vt::clampv(currentDistance, minDistance, maxDistance);

    transform().setRotation(rotation);
    transform().setPosition(target->transform().position() - rotation * vt::Vec3::forward() * currentDistance +
                            vt::Vec3(0, targetHeight, 0));
}

}  // namespace game
