/*
 * Replaces a glass pane with a broken copy in two stages. A press, where allowed, or a direct call
 * reaches BreakIt, which makes the pane passable at once and starts a routine. After the wait that
 * routine builds the copy and the sound emitter at the pane's pose, then destroys the pane.
 */
#include "game/missions/BreakGlass.hpp"

#include "game/missions/ShardFade.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace game {

void BreakGlass::declare(vt::TypeDecl<BreakGlass>& d) {
    VT_FIELD(d, BrokenGlassGO);
    VT_FIELD(d, BrokenGlassInstance);
    VT_FIELD(d, BreakSound);
    VT_FIELD(d, SoundEmitter);
    VT_FIELD(d, SoundEmitterLifetime);
    VT_FIELD(d, ShardsLifetime);
    VT_FIELD(d, ShardMass);
    VT_FIELD(d, ShardMaterial);
    VT_FIELD(d, BreakByVelocity);
    VT_FIELD(d, BreakVelocity);
    VT_FIELD(d, BreakByImpulse);
    VT_FIELD(d, BreakImpulse);
    VT_FIELD(d, BreakByClick);
    VT_FIELD(d, SlowdownCoefficient);
    VT_FIELD(d, time);
    VT_METHOD(d, BreakIt);
}
VT_DEFINE_TYPE(BreakGlass)

void BreakGlass::onPressed() {
    if (BreakByClick) BreakIt();
}

// Runs once per pane: breaking_ is set before the routine starts and is not cleared here, so
// further calls during the wait return early and cannot produce a second set of shards.
void BreakGlass::BreakIt() {
    if (breaking_) return;
    breaking_ = true;
    // A pane that is breaking no longer stops what broke it: left solid for the wait, it would
    // stop the car dead in glass that is about to fall.
    for (auto* collider : object().getComponents<vt::Collider>()) collider->setEnabled(false);
    startRoutine(breakAfterWait());
}

vt::Routine BreakGlass::breakAfterWait() {
    co_await vt::wait(time);
    // The pose is read after the wait, so the copy appears where the pane is at that moment.
    const vt::Transform& pane = transform();
    const vt::Vec3 at = pane.position();
    const vt::Quat facing = pane.rotation();
    const vt::Object* chosen = nullptr;
    if (BrokenGlassGO.empty()) {
        vt::Log::warning("BreakGlass on " + object().path() + ": BrokenGlassGO is empty, the pane just goes");
    } else {
        chosen = BrokenGlassGO[std::size_t(random().range(0, int(BrokenGlassGO.size())))].get();
        if (!chosen) vt::Log::warning("BreakGlass on " + object().path() + ": a BrokenGlassGO entry is empty");
    }
    if (chosen) {
        vt::Object& copy = world().instantiate(*chosen, at, facing);
        // The copy takes the pane's overall scale, parents included: a pane scaled 2 under a
        // parent scaled 3 gives a copy scaled 6.
        copy.transform().setLocalScale(pane.lossyScale());
        BrokenGlassInstance = &copy;
        // Only direct children are treated as shards; a child without a renderer or body simply
        // skips that setting.
        for (vt::Object* shard : copy.children()) {
            if (auto* renderer = shard->getComponent<vt::MeshRenderer>(); renderer && !ShardMaterial.empty())
                renderer->setMaterial(ShardMaterial);
            if (auto* body = shard->getComponent<vt::Rigidbody>()) body->setMass(ShardMass);
        }
        // Templates wait switched off in the level; the copy is the broken pane in play.
        copy.setActive(true);
        if (ShardsLifetime > 0) {
            world().destroy(copy, ShardsLifetime);
            if (auto* fade = copy.getComponent<ShardFade>()) fade->fadeOut(ShardsLifetime);
        }
    }
    if (BreakSound && SoundEmitter) {
        vt::Object& emitter = world().instantiate(*SoundEmitter, at, facing);
        emitter.setActive(true);
        world().destroy(emitter, SoundEmitterLifetime);
    }
    // Destroyed last because the steps above still use the pane's pose and path. It goes even when
    // no template could be copied.
    world().destroy(object());
}

}  // namespace game
