#pragma once
// A body that physics moves. Its colliders are those on its object and below it (down to the
// next body). Setters act at once; plain writes of the fields are picked up at the next step.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Physics;

enum class ForceMode {
    Force,           // newtons, over the step
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres a second, at once, whatever the mass
    Acceleration,    // metres a second squared, over the step, whatever the mass
};

class Rigidbody : public Component {
    VT_TYPE(Rigidbody)
public:
    float mass = 1.0f;
    float drag = 0.0f;         // linear damping, per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // moved by its transform only, pushes others
    bool freezeRotation = false;
    Vec3 centerOfMass{};       // local offset from the object's origin

    void setMass(float m);
    void setKinematic(bool k);
    void setUseGravity(bool g);
    void setFreezeRotation(bool f);
    void setDrag(float d);
    void setCenterOfMass(Vec3 c);

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians a second, world axes
    void setAngularVelocity(Vec3 w);
    Vec3 pointVelocity(Vec3 worldPoint) const;

    void addForce(Vec3 force, ForceMode mode = ForceMode::Force, Space space = Space::World);
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force) { addForce(force, mode, Space::Self); }
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force, Space space = Space::World);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force) { addTorque(torque, mode, Space::Self); }
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // Teleports the body (and its object) at once; velocity is kept.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);
    Vec3 position() const;
    Quat rotation() const;

    void onEnable() override;
    void onDisable() override;
    void onMarkedForDestroy() override;
    void onDestroy() override;

    // Internal: the body's record in the physics world, -1 while it is not in it.
    int physicsSlot() const { return slot_; }

private:
    friend class Physics;
    Physics* physics() const;
    int slot_ = -1;
};

}  // namespace vt
