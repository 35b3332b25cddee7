#pragma once
#include "platform/physics/Collider.hpp"

namespace vt {

// Height is end to end, caps included; direction 0 x, 1 y (default), 2 z.
class CapsuleCollider : public Collider {
    VT_TYPE(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    ColliderShape shape() const override;
};

}  // namespace vt
