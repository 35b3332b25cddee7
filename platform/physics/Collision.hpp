#pragma once
// What a behaviour learns when its object starts touching a solid collider.
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Collider;
class Rigidbody;
class Object;

struct Collision {
    Handle<Object> gameObject;    // the other side: its body's object, else its collider's
    Handle<Collider> collider;    // the other collider
    Handle<Rigidbody> rigidbody;  // the other body, empty for a static collider
    // The other side's velocity minus this side's, at the contact point, as they met.
    Vec3 relativeVelocity;
    Vec3 point;   // a contact point, world space
    Vec3 normal;  // pointing from the other side towards this one

    Object* otherObject() const { return gameObject.get(); }
};

}  // namespace vt
