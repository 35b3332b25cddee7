#pragma once
// What the benchmarks read of their own scenes.
namespace vt {
class World;
}  // namespace vt

namespace game {

// Trigger entries counted in a benchmark scene so far; -1 when the scene has no counter.
int benchTriggerEntries(vt::World& world);

}  // namespace game
