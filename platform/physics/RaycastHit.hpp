#pragma once
#include "platform/core/Math.hpp"

namespace vt {

class Collider;
class Rigidbody;
class Object;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Object* object() const;          // the collider's object
};

}  // namespace vt
