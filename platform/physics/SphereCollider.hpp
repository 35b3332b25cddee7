/*
 * Holds a sphere's radius; setRadius() also calls shapeChanged(), which a plain write of the field
 * skips.
 */
#pragma once
#include "platform/physics/Collider.hpp"

namespace vt {

class SphereCollider : public Collider {
    VT_TYPE(SphereCollider)
public:
    float radius = 0.5f;
    ColliderShape shape() const override;
    void setRadius(float r) {
        radius = r;
        shapeChanged();
    }
};

}  // namespace vt
