#include "platform/physics/SphereCollider.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

void SphereCollider::declare(TypeDecl<SphereCollider>& d) {
    d.field("isTrigger", &Collider::isTrigger);
    d.field("center", &Collider::center);
    d.field("radius", &SphereCollider::radius);
}
VT_DEFINE_TYPE(SphereCollider)

}  // namespace vt
