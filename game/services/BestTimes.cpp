/*
 * Reads, updates and formats each level's best time in the settings store. record goes through
 * timeOf, so a damaged value counts as none and the next valid time replaces it.
 */
#include "game/services/BestTimes.hpp"

#include <cstdio>

#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/settings/Settings.hpp"

namespace game::best {

int timeOf(vt::Settings& settings, int level) {
    const int stored = settings.get(keys::BestTime(level));
    if (stored >= 0 || stored == keys::kNoBestTime) return stored;
    // Left in the store: the next completion replaces it.
    vt::Log::warning("best time of level " + std::to_string(level) + " reads " + std::to_string(stored) +
                     "; shown as none");
    return keys::kNoBestTime;
}

int record(vt::Settings& settings, int level, int seconds) {
    const int best = timeOf(settings, level);
    if (seconds < 0) {
        vt::Log::error("level " + std::to_string(level) + " completed in " + std::to_string(seconds) +
                       " s; best time left as it was");
        return best;
    }
    // An equal time is not written again: with a best of 31, 31 and 40 leave it, 30 replaces it.
    if (best != keys::kNoBestTime && best <= seconds) return best;
    settings.set(keys::BestTime(level), seconds);
    return seconds;
}

std::string text(int seconds) {
    if (seconds < 0) return {};
    char buf[32];
    // Minutes are not capped: 125 gives "BEST 02:05", 6000 gives "BEST 100:00".
    std::snprintf(buf, sizeof buf, "BEST %02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

}  // namespace game::best
