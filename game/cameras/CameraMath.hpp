#pragma once
// Angle helpers the camera behaviours share: degrees, wrapped the short way round.
#include "platform/core/Math.hpp"

namespace game::cameras {

// The signed difference b - a, in (-180, 180].
float deltaAngle(float a, float b);
// From a towards b by the fraction t (clamped to [0, 1]), turning the short way round.
float lerpAngle(float a, float b, float t);
// An angle in (-180, 180].
float signedAngle(float degrees);
// The compass heading of a rotation: the yaw of its forward direction, or, when it looks
// straight up or down, of the direction its up (or down) side points, so a map camera's
// heading survives looking straight down.
float headingOf(vt::Quat rotation);

}  // namespace game::cameras
