/*
 * Describes the capsule to the physics world from radius, end-to-end height and axis; the
 * collider's own center is not copied, so the description's center stays zero.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = direction;
    return s;
}

void CapsuleCollider::declare(TypeDecl<CapsuleCollider>& d) {
    VT_FIELD(d, isTrigger);
    VT_FIELD(d, center);
    VT_FIELD(d, radius);
    VT_FIELD(d, height);
    VT_FIELD(d, direction);
}
VT_DEFINE_TYPE(CapsuleCollider)

}  // namespace vt
