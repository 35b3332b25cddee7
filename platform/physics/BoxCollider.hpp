/*
 * A box-shaped collider, one unit wide by default.
 */
#pragma once
#include "platform/physics/Collider.hpp"

namespace vt {

class BoxCollider : public Collider {
    VT_TYPE(BoxCollider)
public:
    Vec3 size = Vec3::one();
    ColliderShape shape() const override;
    // Reports the change through shapeChanged, which writing size directly does not.
    void setSize(Vec3 s) {
        size = s;
        shapeChanged();
    }
};

}  // namespace vt
