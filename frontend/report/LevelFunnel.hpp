#pragma once
// The per-level funnel of an analytics log: how often each level was started, completed, failed
// and paused, the time used on its completions and how those times fall into the completion
// panel's time-bonus bands.
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/report/LineScanner.hpp"

namespace frontend::report {

// A time-bonus band: completions using fromPercent to toPercent of the level's time (toPercent
// -1: and above) earn `bonus`.
struct BonusBand {
    int bonus = 0;
    int fromPercent = 0;
    int toPercent = -1;
};

struct LevelRow {
    long long started = 0;
    long long completed = 0;
    long long failed = 0;
    long long paused = 0;
    long long timedCompletions = 0;   // completions that carry the time used
    double timeUsedSum = 0;  // a double: a damaged log's huge figures must not overflow it
    std::optional<long long> bestTime;
    long long bandedCompletions = 0;  // ... and the level's limit, so they can be banded
    std::vector<long long> inBand;    // one per band, in the order of bands()

    std::optional<double> meanTime() const;
    // Share of the banded completions in band `b`, 0 to 1; nullopt when none are banded.
    std::optional<double> bandShare(std::size_t b) const;
};

class LevelFunnel {
public:
    // Levels 0 to 19: the gameplay scene's.
    static constexpr int kLevelCount = 20;

    LevelFunnel();
    // Counts one event; names that are not a level's are left alone. False, counting nothing,
    // for a level's event of a level the game does not have ("GAME_FAIL_LEVEL_20").
    bool add(const LogEntry& entry);

    // By 0-based level index.
    const std::map<int, LevelRow>& levels() const { return levels_; }
    LevelRow total() const;
    long long otherEvents() const { return other_; }

    // The bands, best first, read off the game's own time bonus.
    static const std::vector<BonusBand>& bands();
    static std::size_t bandOf(long long used, long long limit);

private:
    LevelRow& row(int level);
    std::map<int, LevelRow> levels_;
    long long other_ = 0;
};

}  // namespace frontend::report
