/*
 * Wraps angles through signedAngle, which the difference and blend helpers build on, while
 * headingOf works from direction vectors.
 */
#include "game/cameras/CameraMath.hpp"

#include <cmath>

namespace game::cameras {

float signedAngle(float degrees) {
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 540 gives
    // 180, -190 gives 170.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

float deltaAngle(float a, float b) { return signedAngle(b - a); }

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * vt::clampv(t, 0.0f, 1.0f); }

float headingOf(vt::Quat rotation) {
    const vt::Vec3 f = rotation * vt::Vec3::forward();
    if (f.x * f.x + f.z * f.z > 1e-6f) return std::atan2(f.x, f.z) * vt::kRad2Deg;
    const vt::Vec3 u = rotation * vt::Vec3::up();
    const float s = f.y < 0 ? 1.0f : -1.0f;  // looking down, the top of the picture points ahead
    return std::atan2(s * u.x, s * u.z) * vt::kRad2Deg;
}

}  // namespace game::cameras
