/*
 * A routine waits out the early part of the lifetime, then takes the object's children out of
 * physics and shrinks them evenly to nothing.
 */
#include "game/missions/ShardFade.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game {

void ShardFade::declare(vt::TypeDecl<ShardFade>& d) { VT_FIELD(d, fadeFor); }
VT_DEFINE_TYPE(ShardFade)

void ShardFade::fadeOut(float lifetime) { startRoutine(fade(lifetime)); }

vt::Routine ShardFade::fade(float lifetime) {
    // With fadeFor 1, a lifetime of 5 waits 4 s and fades for 1; a lifetime of 0.5 fades for all
    // of it. The lifetime must not be negative, since clamp needs its bounds in order.
    const float span = std::clamp(fadeFor, 0.0f, lifetime);
    co_await vt::wait(lifetime - span);
    std::vector<std::pair<vt::Handle<vt::Object>, vt::Vec3>> shards;
    for (vt::Object* shard : object().children()) {
        // Shrinking bodies would be rebuilt every frame; a fading shard is only seen.
        if (auto* body = shard->getComponent<vt::Rigidbody>()) body->setEnabled(false);
        for (auto* collider : shard->getComponents<vt::Collider>()) collider->setEnabled(false);
        // The starting size is kept because each step scales from it, not from the already shrunk
        // one.
        shards.emplace_back(shard->handle(), shard->transform().localScale());
    }
    const double from = time().time;
    while (true) {
        const float left = span > 0 ? 1.0f - float(time().time - from) / span : 0.0f;
        for (auto& [shard, size] : shards)
            if (shard) shard->transform().setLocalScale(size * std::max(left, 0.0f));
        // Tested after the scaling, so the last pass leaves the shards at zero size.
        if (left <= 0) break;
        co_await vt::wait(0);
    }
}

}  // namespace game
