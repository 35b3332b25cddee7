/*
 * Searches the world anew on each call, so 0 means a counter without entries yet.
 */
#include "game/face/Benchmarks.hpp"

#include "game/bench/TriggerCounter.hpp"
#include "platform/core/World.hpp"

namespace game {

int benchTriggerEntries(vt::World& world) {
    const auto* counter = world.findFirst<TriggerCounter>();
    return counter ? counter->entries : -1;
}

}  // namespace game
