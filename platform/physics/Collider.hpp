#pragma once
// Base of every collider. A collider on an object with a rigid body, or below one, is a part of
// that body; any other collider is static. Triggers report overlaps instead of pushing back.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Rigidbody;
class Physics;

// The primitive a collider stands for, in its object's local space (before scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Plane };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box, cylinder (radius on the two other axes)
    float radius = 0.5f;                  // sphere, capsule
    float height = 2.0f;                  // capsule, end to end
    int axis = 1;                         // capsule and cylinder: 0 x, 1 y, 2 z
    Vec3 center{};
};

struct Bounds {
    Vec3 min, max;
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

class Collider : public Component {
public:
    static constexpr bool kCollider = true;  // counted against a prefab's collider budget at load
    bool isTrigger = false;
    Vec3 center{};

    virtual ColliderShape shape() const = 0;

    // Takes effect at once; a plain write of isTrigger is picked up at the next physics step.
    void setTrigger(bool trigger);
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as the physics world sees it now.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onMarkedForDestroy() override;
    void onDestroy() override;

protected:
    // Shape fields changed at run time: the physics world rebuilds this collider.
    void shapeChanged();

private:
    friend class Physics;
    int slot_ = -1;
};

}  // namespace vt
