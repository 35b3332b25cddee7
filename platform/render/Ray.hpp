#pragma once
// A half-line in world space; pointer picking casts one from the camera.
#include "platform/core/Math.hpp"

namespace vt {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

}  // namespace vt
