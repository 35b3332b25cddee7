/*
 * Breaks an object once, in place: collisions are judged in onCollisionEnter, and Crushing swaps
 * the intact look for the chunks and pushes them off. The broken object itself stays in the world,
 * hidden and without collision, because the delayed DestructObject call still has to run on it.
 * broken_ keeps a later hit from repeating the swap.
 */
#include "game/missions/destruction.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game {

void destruction::declare(vt::TypeDecl<destruction>& d) {
    VT_FIELD(d, Chunks);
    VT_FIELD(d, HidingObjs);
    VT_FIELD(d, Health);
    VT_FIELD(d, ExplosionForce);
    VT_FIELD(d, ChunksRotation);
    VT_FIELD(d, strength);
    VT_FIELD(d, DestroyAftertime);
    VT_FIELD(d, time);
    VT_FIELD(d, FX);
    VT_METHOD(d, Crushing);
    VT_METHOD(d, DestructObject);
}
VT_DEFINE_TYPE(destruction)

void destruction::start() {
    // A random pitch for each instance keeps several breaking together from sounding identical.
    if (auto* sound = getComponent<vt::AudioSource>()) sound->setPitch(random().range(0.7f, 1.1f));
    for (auto& o : HidingObjs)
        if (o) o->setActive(true);
}

void destruction::onCollisionEnter(const vt::Collision& collision) {
    const vt::Object* other = collision.otherObject();
    if (!other) return;
    if (other->compareTag("Player")) {
        vt::Log::info("collied");
        // Health is only compared, not counted down: at the default of 100 the player's hits do
        // nothing, at any speed.
        if (Health == 1) Crushing();
        return;
    }
    // Exactly `strength` holds.
    if (collision.relativeVelocity.length() > strength) Crushing();
}

void destruction::Crushing() {
    // Its chunks are already flying; a second blow adds nothing.
    if (broken_) return;
    broken_ = true;
    for (auto& o : HidingObjs)
        if (o) o->setActive(false);
    if (FX) FX->setActive(true);
    if (auto* sound = getComponent<vt::AudioSource>()) sound->play();
    if (auto* renderer = getComponent<vt::MeshRenderer>()) renderer->setEnabled(false);
    // Hiding the mesh alone would leave an invisible obstacle in the way of the chunks and the
    // car.
    for (auto* collider : object().getComponents<vt::Collider>()) collider->setEnabled(false);
    // With its colliders off, a dynamic body would drop through the ground; kinematic keeps it
    // where it broke.
    if (auto* body = getComponent<vt::Rigidbody>()) body->setKinematic(true);
    for (auto& chunk : Chunks) {
        if (!chunk) continue;
        chunk->setActive(true);
        auto* body = chunk->getComponent<vt::Rigidbody>();
        if (!body) {
            vt::Log::warning("destruction on " + object().path() + ": chunk " + chunk->name() + " has no Rigidbody");
            continue;
        }
        // The force is relative, so each chunk flies along its own negative z axis, and its
        // orientation in the level decides the direction.
        body->addRelativeForce({0, 0, -ExplosionForce});
        // With ChunksRotation at 20, each torque falls between -100 and 100, drawn separately for
        // the z and x axes.
        const float r1 = random().range(-5.0f, 5.0f);
        const float r2 = random().range(-5.0f, 5.0f);
        body->addRelativeTorque({0, 0, -ChunksRotation * r1});
        body->addRelativeTorque({-ChunksRotation * r2, 0, 0});
    }
    if (DestroyAftertime) invoke("DestructObject", time);
}

void destruction::DestructObject() { world().destroy(object()); }

}  // namespace game
