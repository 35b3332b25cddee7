/*
 * Describes a box to the physics code and declares its editable fields.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // The shape holds half sizes: a size of 1 gives 0.5.
    s.halfExtents = size * 0.5f;
    return s;
}

void BoxCollider::declare(TypeDecl<BoxCollider>& d) {
    VT_FIELD(d, isTrigger);
    VT_FIELD(d, center);
    VT_FIELD(d, size);
}
VT_DEFINE_TYPE(BoxCollider)

}  // namespace vt
