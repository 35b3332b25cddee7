#include "platform/physics/BoxCollider.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = size * 0.5f;
    return s;
}

void BoxCollider::declare(TypeDecl<BoxCollider>& d) {
    d.field("isTrigger", &Collider::isTrigger);
    d.field("center", &Collider::center);
    d.field("size", &BoxCollider::size);
}
VT_DEFINE_TYPE(BoxCollider)

}  // namespace vt
