#pragma once
// The physics world of a World, on Bullet (kept behind this face). Each fixed step, after every
// fixedUpdate: the step listeners apply their forces, the world steps 0.02 s, moved bodies
// write their transforms back, then trigger enter / exit and collision enter are delivered to
// the behaviours of both objects. Static triggers live in a broadphase of their own that only
// moving bodies query, so the cost of a step grows with contacts, not with triggers.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/Service.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/StepListener.hpp"

namespace vt {

class World;

class Physics : public Service {
public:
    static constexpr int kAllLayers = ~0;

    explicit Physics(World& world);
    ~Physics() override;
    static constexpr FrameSlot frameSlot = FrameSlot::physics;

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
    // The first solid a sphere of `radius` meets moving from `origin` along `direction` (bodies
    // and static solids, never triggers); `hit.distance` is how far its centre got.
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit,
                    int layerMask = kAllLayers);
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, int layerMask = kAllLayers,
                                         bool hitTriggers = true);

    void addStepListener(StepListener* listener);
    void removeStepListener(StepListener* listener);

    // Counters for tests and benchmarks.
    struct Stats {
        std::size_t bodies = 0, staticSolids = 0, staticTriggers = 0, bulletObjects = 0;
        std::size_t triggerPairs = 0, contactPairs = 0;
    };
    Stats stats() const;

    // The Bullet side stays inside this module; platform/physics/BulletAccess.hpp hands the
    // vehicle module what it needs of it.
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
