/*
 * Carries a body component's calls over to its Bullet body. Most methods fetch the physics
 * service, flush pending changes and then work on the Bullet body recorded under the component's
 * slot. While there is none, setters just store their field, forces and velocities are dropped,
 * and velocity reads give zero. Position and rotation go through the object's transform instead.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

namespace {
// The built Bullet body of a component, after pending changes are applied; null when the
// component is not in physics (inactive object).
btRigidBody* live(Physics* p, int slot, Physics::Impl** im) {
    // On this return `im` stays unset, so callers must test the returned body before using it.
    if (!p || slot < 0) return nullptr;
    *im = &p->impl();
    (*im)->flush();
    // Looked up after the flush, since the flush may build or replace the body.
    return (*im)->bodies[std::size_t(slot)].rb.get();
}

// A setting written through its setter reaches a built body at once.
void applySettingsNow(Physics* p, int slot) {
    Physics::Impl* im = nullptr;
    // The setters write their field first, because the new value is read from the component, not
    // passed along.
    if (live(p, slot, &im)) im->applySettings(im->bodies[std::size_t(slot)], false);
}
}  // namespace

// Declares `im` and `rb` in the caller's scope, so it fits once per scope, in members of
// Rigidbody.
#define VT_BODY                       \
    Physics::Impl* im = nullptr;      \
    btRigidBody* rb = live(physics(), slot_, &im)

Physics* Rigidbody::physics() const { return world().findService<Physics>(); }

void Rigidbody::onEnable() { world().service<Physics>().bodyChanged(*this); }
void Rigidbody::onDisable() {
    if (auto* p = physics()) p->bodyRemoved(*this);
}
// Disabling, marking and destroying share one way out, so bodyRemoved can be called for a body
// that has already left.
void Rigidbody::onMarkedForDestroy() { onDisable(); }
void Rigidbody::onDestroy() { onDisable(); }

void Rigidbody::setMass(float m) {
    mass = m;
    applySettingsNow(physics(), slot_);
}
void Rigidbody::setKinematic(bool k) {
    isKinematic = k;
    applySettingsNow(physics(), slot_);
}
void Rigidbody::setUseGravity(bool g) {
    useGravity = g;
    applySettingsNow(physics(), slot_);
}
void Rigidbody::setFreezeRotation(bool f) {
    freezeRotation = f;
    applySettingsNow(physics(), slot_);
}
void Rigidbody::setDrag(float d) {
    drag = d;
    applySettingsNow(physics(), slot_);
}
void Rigidbody::setCenterOfMass(Vec3 c) {
    centerOfMass = c;
    VT_BODY;
    if (rb) {
        // Collider poses in the body are kept relative to the centre of mass, so moving it takes a
        // rebuild, not just new settings.
        im->markBodyDirty(slot_);
        im->flush();
    }
}

Vec3 Rigidbody::velocity() const {
    VT_BODY;
    return rb ? toVt(rb->getLinearVelocity()) : Vec3{};
}
void Rigidbody::setVelocity(Vec3 v) {
    VT_BODY;
    if (!rb || isKinematic) return;
    rb->setLinearVelocity(toBt(v));
    // Setting a velocity does not wake a sleeping Bullet body, and the step would skip it.
    rb->activate(true);
}
Vec3 Rigidbody::angularVelocity() const {
    VT_BODY;
    return rb ? toVt(rb->getAngularVelocity()) : Vec3{};
}
void Rigidbody::setAngularVelocity(Vec3 w) {
    VT_BODY;
    if (!rb || isKinematic) return;
    // The factor works per axis: (1, 2, 0) with factor (0, 1, 1) becomes (0, 2, 0).
    rb->setAngularVelocity(toBt(w) * rb->getAngularFactor());
    rb->activate(true);
}
Vec3 Rigidbody::pointVelocity(Vec3 p) const {
    VT_BODY;
    // Bullet wants the offset from the centre of mass in world axes, and adds spin cross offset:
    // velocity (1, 0, 0), spin (0, 2, 0) and offset (0, 0, 3) give (7, 0, 0).
    return rb ? toVt(rb->getVelocityInLocalPoint(toBt(p) - rb->getCenterOfMassPosition())) : Vec3{};
}

void Rigidbody::addForce(Vec3 f, ForceMode mode, Space space) {
    VT_BODY;
    if (!rb || isKinematic) return;
    if (space == Space::Self) f = toVt(rb->getWorldTransform().getBasis() * toBt(f));
    const btVector3 v = toBt(f);
    switch (mode) {
        case ForceMode::Force: rb->applyCentralForce(v); break;
        // Bullet divides by the mass again: 3 m/s^2 on 5 kg is 15 N, or 0.06 m/s after a 0.02 s
        // step. The mass is the one last applied to Bullet, so the two cancel even after a plain
        // write of the field.
        case ForceMode::Acceleration: rb->applyCentralForce(v * im->bodies[std::size_t(slot_)].mass); break;
        case ForceMode::Impulse: rb->applyCentralImpulse(v); break;
        case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + v * rb->getLinearFactor()); break;
    }
    rb->activate(true);
}

void Rigidbody::addTorque(Vec3 t, ForceMode mode, Space space) {
    VT_BODY;
    if (!rb || isKinematic) return;
    btVector3 v = toBt(t);
    if (space == Space::Self) v = rb->getWorldTransform().getBasis() * v;
    switch (mode) {
        case ForceMode::Force: rb->applyTorque(v); break;
        case ForceMode::Impulse: rb->applyTorqueImpulse(v); break;
        case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + v * rb->getAngularFactor()); break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inv = rb->getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and Bullet holds the inverse inertia,
            // so it is inverted back. With a zero inverse, as when the body cannot turn, there is
            // nothing to invert and no torque is applied.
            if (std::fabs(inv.determinant()) > 1e-12f) rb->applyTorque(inv.inverse() * v);
            break;
        }
    }
    rb->activate(true);
}

void Rigidbody::addForceAtPosition(Vec3 f, Vec3 p, ForceMode mode) {
    VT_BODY;
    if (!rb || isKinematic) return;
    btVector3 v = toBt(f);
    const btVector3 rel = toBt(p) - rb->getCenterOfMassPosition();
    // Scaled by mass so the centre gains the asked-for change: 2 m/s on 10 kg becomes an impulse
    // of 20.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) v *= im->bodies[std::size_t(slot_)].mass;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) rb->applyForce(v, rel);
    else rb->applyImpulse(v, rel);
    rb->activate(true);
}

bool Rigidbody::isSleeping() const {
    VT_BODY;
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::sleep() {
    VT_BODY;
    if (!rb || isKinematic) return;
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    // Velocities are cleared first, so the body does not resume its old motion when woken.
    rb->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::wakeUp() {
    VT_BODY;
    if (rb) rb->activate(true);
}

void Rigidbody::movePosition(Vec3 p) {
    transform().setPosition(p);
    // The transform leads and the flush brings the Bullet body after it, so queries see the new
    // pose at once.
    if (Physics* ph = physics(); ph && slot_ >= 0) ph->impl().flush();
}
void Rigidbody::moveRotation(Quat q) {
    transform().setRotation(q);
    if (Physics* ph = physics(); ph && slot_ >= 0) ph->impl().flush();
}
Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::declare(TypeDecl<Rigidbody>& d) {
    VT_FIELD(d, mass).range(0, 1000000, true);  // Bullet takes 0 for a body that never moves
    VT_FIELD(d, drag);
    VT_FIELD(d, angularDrag);
    VT_FIELD(d, useGravity);
    VT_FIELD(d, isKinematic);
    VT_FIELD(d, freezeRotation);
    VT_FIELD(d, centerOfMass);
}
VT_DEFINE_TYPE(Rigidbody)

}  // namespace vt
