/*
 * fixedUpdate stores the velocity because the body's own may already be changed by the contact
 * when the collision is reported. The collision handler finds the pane, slows the body from the
 * stored value, then tries the velocity limit and after it the impulse limit, breaking the pane at
 * most once.
 */
#include "game/missions/GlassBreaker.hpp"

#include "game/missions/BreakGlass.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void GlassBreaker::declare(vt::TypeDecl<GlassBreaker>& d) {
    VT_FIELD(d, vel);
    VT_FIELD(d, g);
}
VT_DEFINE_TYPE(GlassBreaker)

void GlassBreaker::fixedUpdate() {
    if (auto* body = getComponent<vt::Rigidbody>()) vel = body->velocity();
}

void GlassBreaker::onCollisionEnter(const vt::Collision& collision) {
    BreakGlass* pane = nullptr;
    // The pane is looked for on the struck collider's own object first, then on the other object
    // of the contact.
    if (const vt::Collider* c = collision.collider.get()) pane = c->object().getComponent<BreakGlass>();
    if (!pane)
        if (const vt::Object* o = collision.otherObject()) pane = o->getComponent<BreakGlass>();
    if (!pane) return;
    g = pane;
    auto* body = getComponent<vt::Rigidbody>();
    // Every contact with a pane costs speed, whether it gives way or not.
    if (body) body->setVelocity(vel * pane->SlowdownCoefficient);
    const float speed = collision.relativeVelocity.length();
    if (pane->BreakByVelocity && speed >= pane->BreakVelocity) {
        pane->BreakIt();
        return;
    }
    // Impulse is taken as speed times mass: 10 * 1000 = 10000 breaks a pane whose limit is 10000,
    // since equality counts.
    if (pane->BreakByImpulse && body && speed * body->mass >= pane->BreakImpulse) {
        pane->BreakIt();
        vt::Log::info("jkl");
    }
}

}  // namespace game
