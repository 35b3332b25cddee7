#pragma once
// Each level's best completed time, in whole seconds as the level clock counts them, kept in the
// store so the level list and the completion panel can show it.
#include <string>

namespace vt {
class Settings;
}

namespace game::best {

// The best time of `level`, or keys::kNoBestTime. A damaged stored value reads as none.
int timeOf(vt::Settings& settings, int level);
// Keeps `seconds` when it beats the level's best (or there is none); returns the best after.
int record(vt::Settings& settings, int level, int seconds);
// "BEST 00:31"; empty for keys::kNoBestTime.
std::string text(int seconds);

}  // namespace game::best
