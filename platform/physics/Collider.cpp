/*
 * Keeps a collider registered with the physics world and answers where it is there. Enabling adds
 * its record or marks it dirty; disabling, marking for destruction and destroying share one
 * removal, which does nothing once the slot is gone. A negative slot_ means not registered, and
 * the queries then fall back to the object's hierarchy and transform.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

void Collider::onEnable() { world().service<Physics>().colliderChanged(*this); }

void Collider::onDisable() {
    if (auto* p = world().findService<Physics>()) p->colliderRemoved(*this);
}
void Collider::onMarkedForDestroy() { onDisable(); }
void Collider::onDestroy() { onDisable(); }

void Collider::setTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (slot_ < 0) return;
    if (auto* p = world().findService<Physics>()) p->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    auto* p = world().findService<Physics>();
    if (p && slot_ >= 0) {
        Physics::Impl& im = p->impl();
        im.flush();
        // The slot is read again because flush() has just applied pending changes.
        if (slot_ >= 0) return im.bodyComp(im.colliders[std::size_t(slot_)].body);
    }
    return object().getComponentInParent<Rigidbody>();  // not in physics now: the body it would join
}

Bounds Collider::bounds() const {
    auto* p = world().findService<Physics>();
    if (p && slot_ >= 0) {
        Physics::Impl& im = p->impl();
        im.flush();
        if (slot_ >= 0) {
            const ColliderRec& c = im.colliders[std::size_t(slot_)];
            if (c.shape) {
                btTransform t = c.world;
                // With a built body, the box follows the body's current Bullet pose times the
                // local offset; otherwise the stored world pose serves.
                if (c.body >= 0 && im.bodies[c.body].rb) t = im.bodies[c.body].rb->getWorldTransform() * c.local;
                btVector3 mn, mx;
                c.shape->getAabb(t, mn, mx);
                return {toVt(mn), toVt(mx)};
            }
        }
    }
    Vec3 c = transform().transformPoint(center);
    return {c, c};
}

}  // namespace vt
