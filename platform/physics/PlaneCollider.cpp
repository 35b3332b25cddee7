/*
 * Describes the plane by its kind alone, with no size, and declares center as its one field.
 */
#include "platform/physics/PlaneCollider.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

ColliderShape PlaneCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    return s;
}

void PlaneCollider::declare(TypeDecl<PlaneCollider>& d) { VT_FIELD(d, center); }
VT_DEFINE_TYPE(PlaneCollider)

}  // namespace vt
