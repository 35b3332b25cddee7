/*
 * Passes the public calls of the physics world on to Impl. A fixed step begins with flush(), so
 * pending changes are in before the listeners apply forces, and ends with the step itself.
 * Colliders and bodies register through the changed calls, which add a record the first time and
 * mark it dirty after that; slot_ holds the record's index, or -1.
 */
#include "platform/physics/Physics.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

Object* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(world)) {}
Physics::~Physics() = default;

void Physics::beforeFixedUpdate(float dt) {
    impl_->flush();
    // Loops over a copy, so a listener may add or remove listeners during the call. One removed
    // midway is still called this step and must still exist.
    for (StepListener* l : std::vector<StepListener*>(impl_->listeners)) l->beforeFixedUpdate(dt);
}

void Physics::afterFixedUpdate(float dt) { impl_->step(dt); }

// Exits raised outside the physics phase (an object switched off in update) arrive before the
// frame ends, while the colliders they name are still there.
void Physics::render() { impl_->deliver(); }

Vec3 Physics::gravity() const { return toVt(impl_->dynamics.getGravity()); }

void Physics::setGravity(Vec3 g) {
    impl_->dynamics.setGravity(toBt(g));
    // Each Bullet body holds its own gravity, so built ones that use gravity are set here and
    // woken; one asleep would otherwise stay put.
    for (BodyRec& b : impl_->bodies)
        if (b.live && b.rb && b.gravity) {
            b.rb->setGravity(toBt(g));
            b.rb->activate(true);
        }
}

void Physics::addStepListener(StepListener* l) {
    if (std::find(impl_->listeners.begin(), impl_->listeners.end(), l) == impl_->listeners.end())
        impl_->listeners.push_back(l);
}
void Physics::removeStepListener(StepListener* l) { std::erase(impl_->listeners, l); }

Physics::Stats Physics::stats() const {
    Stats s;
    for (const BodyRec& b : impl_->bodies) s.bodies += b.live ? 1 : 0;
    for (const ColliderRec& c : impl_->colliders) s.staticSolids += c.live && c.role == ColliderRole::StaticSolid;
    s.staticTriggers = impl_->grid.size();
    s.bulletObjects = std::size_t(impl_->dynamics.getNumCollisionObjects());
    s.triggerPairs = impl_->gridPairCount + impl_->bulletTriggerPairs.size();
    s.contactPairs = impl_->contactPairs.size();
    return s;
}

void Physics::colliderChanged(Collider& c) {
    if (c.slot_ < 0) c.slot_ = impl_->addCollider(c);
    else impl_->markColliderDirty(c.slot_);
}

void Physics::colliderRemoved(Collider& c) {
    if (c.slot_ < 0) return;
    const int slot = c.slot_;
    // Cleared before the record goes, so a second removal returns at the check above.
    c.slot_ = -1;
    impl_->removeCollider(slot, true);
}

void Physics::bodyChanged(Rigidbody& b) {
    if (b.slot_ < 0) b.slot_ = impl_->addBody(b);
    else impl_->markBodyDirty(b.slot_);
}

void Physics::bodyRemoved(Rigidbody& b) {
    if (b.slot_ < 0) return;
    const int slot = b.slot_;
    b.slot_ = -1;
    impl_->removeBody(slot);
}

}  // namespace vt
