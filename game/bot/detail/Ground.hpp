#pragma once

#include "platform/core/Math.hpp"

namespace game::botground {

// The bot plans on the ground plane: heights only get in the way of its distances and bends.
inline vt::Vec3 flat(vt::Vec3 v) { return {v.x, 0, v.z}; }

// An angle in degrees brought into -180..180.
inline float wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

// m/s^2 of cornering the bot counts on, in its own bends and through a trail's.
constexpr float kLateralGrip = 5.5f;

}  // namespace game::botground
