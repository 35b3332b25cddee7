/*
 * Reports the radius before scaling as a sphere shape, which makeShape() scales later, and
 * declares the fields, isTrigger included.
 */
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
    VT_FIELD(d, isTrigger);
    VT_FIELD(d, center);
    VT_FIELD(d, radius);
}
VT_DEFINE_TYPE(SphereCollider)

}  // namespace vt
