#pragma once
// Position, rotation and scale of an object relative to its parent.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Math.hpp"

namespace vt {

class Object;

enum class Space { Self, World };

// The transform is part of its object; world pose is derived from the parent chain on demand.
class Transform {
public:
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        bump();
    }
    void setLocalRotation(Quat q) {
        // Products of unit quaternions drift slowly; renormalise only once the drift shows.
        float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        localRot_ = std::fabs(n - 1.0f) > 1e-5f ? q.normalized() : q;
        bump();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        bump();
    }
    Vec3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 delta, Space space = Space::Self);
    // Degrees; Self turns about the object's own axes, World about the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self) {
        Quat r = Quat::euler(eulerDegrees);
        if (space == Space::Self) setLocalRotation(localRot_ * r);
        else rotateWorld(r);
    }
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Object* parent() const;
    // keepWorldPose: the object stays where it is in the world; otherwise its local pose is kept.
    void setParent(Object* parent, bool keepWorldPose = true);
    std::size_t childCount() const;
    Object* child(std::size_t i) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    Object* find(std::string_view path) const;  // "A/B" below this transform

    Object& object() const { return *owner_; }
    // Bumped on every change of this or any parent's pose; physics uses it to notice moves.
    std::uint64_t poseVersion() const;

private:
    friend class Object;
    friend class World;
    void changed();
    void rotateWorld(Quat r);
    // A changed transform goes once into the world's change list (World::takeTransformChanges),
    // so physics follows moves without polling every object.
    void bump() {
        ++version_;
        if (!changeNoted_) noteChange();
    }
    void noteChange();
    Object* owner_ = nullptr;
    Vec3 localPos_{};
    Quat localRot_{};
    Vec3 localScale_ = Vec3::one();
    std::uint64_t version_ = 0;
    bool changeNoted_ = false;
};

}  // namespace vt
