#pragma once
// The physics world of a World, on Bullet (kept behind this face). Each fixed step, after every
// fixedUpdate: the step listeners apply their forces, the world steps 0.02 s, moved bodies
// write their transforms back, then trigger enter / exit and collision enter are delivered to
// the behaviours of both objects. Static triggers live in a broadphase of their own that only
// moving bodies query, so the cost of a step grows with contacts, not with triggers.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.hpp"
#include "core/Service.hpp"
#include "physics/Collider.hpp"
#include "physics/RaycastHit.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/StepListener.hpp"

namespace vt {

class World;
class Camera;

class Physics : public Service {
public:
    static constexpr int kAllLayers = ~0;

    explicit Physics(World& world);
    ~Physics() override;
    int phaseOrder() const override { return 10; }

    void beginFrame() override;
    void beforeFixedUpdate(float dt) override;
    void afterFixedUpdate(float dt) override;
    void render() override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    // Queries see the world as of now (pending adds and moves are applied first). Triggers are
    // hit only when asked for.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 int layerMask = kAllLayers, bool hitTriggers = false);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       int layerMask = kAllLayers, bool hitTriggers = false);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                         bool hitTriggers = true);

    // Pointer picking: the first collider on the ray through a screen point gets onPressed on
    // the behaviours of its object. Runs by itself on a pointer press that no UI element takes.
    Collider* pick(const Camera& camera, Vec2 screenPoint);
    bool pickCollider(const Camera& camera, Vec2 screenPoint, RaycastHit& hit);

    void addStepListener(StepListener* listener);
    void removeStepListener(StepListener* listener);

    // Counters for tests and benchmarks.
    struct Stats {
        std::size_t bodies = 0, staticSolids = 0, staticTriggers = 0, bulletObjects = 0;
        std::size_t triggerPairs = 0, contactPairs = 0;
    };
    Stats stats() const;

    // The Bullet side, for the modules of the engine layer that include physics/PhysicsImpl.hpp.
    struct Impl;
    Impl& impl() const { return *impl_; }

private:
    friend class Collider;
    friend class Rigidbody;
    void colliderChanged(Collider& c);
    void colliderRemoved(Collider& c);
    void bodyChanged(Rigidbody& b);
    void bodyRemoved(Rigidbody& b);
    std::unique_ptr<Impl> impl_;
};

}  // namespace vt
