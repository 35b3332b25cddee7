#pragma once
#include "platform/physics/Collider.hpp"

namespace vt {

// Static ground: the endless plane through its object's position, facing the object's up.
class PlaneCollider : public Collider {
    VT_TYPE(PlaneCollider)
public:
    ColliderShape shape() const override;
};

}  // namespace vt
