#pragma once
// Writes what the game holds, at once, for the moments after which a desktop game may be gone
// without warning: its window loses the focus, is minimised or hidden, or a quit is asked for.
#include <string_view>

namespace vt {
class World;
}

namespace frontend {

// The stored settings first (a save waiting to retry after a failure is tried now), then the
// analytics events of the frames before, so no event tells of progress the save lacks. One log
// line says why and how it went. True when the settings hold no unsaved change afterwards.
bool saveNow(vt::World& world, std::string_view why);

}  // namespace frontend
