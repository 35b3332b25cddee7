#pragma once
// A hash of the world's state: every live object's pose and active flag, in scene order, the
// clocks, and the stored values. Two runs with the same seed and inputs give the same hash every
// frame.
#include <cstdint>

namespace vt {
class World;
}

namespace frontend {
std::uint64_t stateHash(const vt::World& world);
}
