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
    d.field("isTrigger", &Collider::isTrigger);
    d.field("center", &Collider::center);
    d.field("radius", &CapsuleCollider::radius);
    d.field("height", &CapsuleCollider::height);
    d.field("direction", &CapsuleCollider::direction);
}
VT_DEFINE_TYPE(CapsuleCollider)

}  // namespace vt
