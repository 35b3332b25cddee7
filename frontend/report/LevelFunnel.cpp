/*
 * Sorts analytics events by name into per-level counts and works out means, shares and a total
 * from them. add() tries one name prefix after another, and the index it gets picks the row, which
 * row() creates at the level's first event. bands() probes the game's time bonus once, and its
 * order gives each index in inBand its meaning, so rows can be added up band by band.
 */
#include "frontend/report/LevelFunnel.hpp"

#include <algorithm>
#include <climits>

#include "game/Game.hpp"

namespace frontend::report {

namespace {

constexpr int kNotThis = -1;  // the name is not of this kind
constexpr int kNoLevel = -2;  // it is, but of no level of the game

// The level index that ends `name` after `prefix`: kNotThis when it does not start so, kNoLevel
// when what follows is not a level of the game (0 to kLevelCount - 1, decimal, no leading zero).
int levelAfter(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size() || name.substr(0, prefix.size()) != prefix) return kNotThis;
    const std::string_view digits = name.substr(prefix.size());
    // Two digits at most keep v within 99 in the loop below. "7" gives 7, while "07", "100" and an
    // empty rest give kNoLevel.
    if (digits.empty() || digits.size() > 2 || (digits.size() > 1 && digits[0] == '0')) return kNoLevel;
    int v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return kNoLevel;
        v = v * 10 + (c - '0');
    }
    return v < LevelFunnel::kLevelCount ? v : kNoLevel;
}

// "LevelStarted_" + mode + "_Level_" + n; the mode is free text, so the last "_Level_" counts.
int startedLevel(std::string_view name) {
    constexpr std::string_view head = "LevelStarted_";
    if (name.substr(0, head.size()) != head) return kNotThis;
    const std::size_t at = name.rfind("_Level_");
    // "LevelStarted_Level_3" has its last "_Level_" at 12, on the underscore that ends the
    // 13-character head, so no mode lies between and the name is not a start.
    if (at == std::string_view::npos || at < head.size()) return kNotThis;
    return levelAfter(name.substr(at), "_Level_");
}

int clampInt(long long v) { return int(std::clamp<long long>(v, 0, INT_MAX)); }

}  // namespace

std::optional<double> LevelRow::meanTime() const {
    if (timedCompletions == 0) return std::nullopt;
    return double(timeUsedSum) / double(timedCompletions);
}

std::optional<double> LevelRow::bandShare(std::size_t b) const {
    if (bandedCompletions == 0 || b >= inBand.size()) return std::nullopt;
    return double(inBand[b]) / double(bandedCompletions);
}

LevelFunnel::LevelFunnel() = default;

const std::vector<BonusBand>& LevelFunnel::bands() {
    static const std::vector<BonusBand> found = [] {
        std::vector<BonusBand> out;
        // With a limit of 100 the time used is also the percentage. If the bonus were 50, 50, 30
        // for p of 0, 1, 2 and stayed at 30, the bands would be 0 to 1 and 2 onwards; the last one
        // keeps -1.
        for (int p = 0; p <= 100; ++p) {
            const int bonus = game::timeBonus(p, 100);
            if (out.empty() || out.back().bonus != bonus) {
                if (!out.empty()) out.back().toPercent = p - 1;
                out.push_back({bonus, p, -1});
            }
        }
        return out;
    }();
    return found;
}

std::size_t LevelFunnel::bandOf(long long used, long long limit) {
    const int bonus = game::timeBonus(clampInt(used), clampInt(limit));
    const auto& b = bands();
    for (std::size_t i = 0; i < b.size(); ++i)
        if (b[i].bonus == bonus) return i;
    // Reached by a bonus the probe did not meet. bands() holds at least the entry for p = 0, so
    // the subtraction cannot wrap.
    return b.size() - 1;
}

LevelRow& LevelFunnel::row(int level) {
    LevelRow& r = levels_[level];
    r.inBand.resize(bands().size());
    return r;
}

bool LevelFunnel::add(const LogEntry& e) {
    const std::string_view name = e.name;
    int level = kNotThis;
    // kNotThis lets the next prefix be tried, kNoLevel ends the chain: "GAME_FAIL_LEVEL_20" gives
    // -1 here and -2 at the next test, so nothing is counted and the result is false.
    if ((level = levelAfter(name, "GAME_COMPLETE_LEVEL_")) >= 0) {
        LevelRow& r = row(level);
        ++r.completed;
        if (e.timeUsed) {
            ++r.timedCompletions;
            r.timeUsedSum += double(*e.timeUsed);
            r.bestTime = std::min(r.bestTime.value_or(*e.timeUsed), *e.timeUsed);
            if (e.timeLimit) {
                ++r.bandedCompletions;
                ++r.inBand[bandOf(*e.timeUsed, *e.timeLimit)];
            }
        }
    } else if (level == kNotThis && (level = levelAfter(name, "GAME_FAIL_LEVEL_")) >= 0) {
        ++row(level).failed;
    } else if (level == kNotThis && (level = levelAfter(name, "GAME_PAUSE_LEVEL_")) >= 0) {
        ++row(level).paused;
    } else if (level == kNotThis && (level = startedLevel(name)) >= 0) {
        ++row(level).started;
    } else if (level == kNotThis) {
        ++other_;
    }
    return level != kNoLevel;
}

LevelRow LevelFunnel::total() const {
    LevelRow t;
    t.inBand.resize(bands().size());
    for (const auto& [level, r] : levels_) {
        t.started += r.started;
        t.completed += r.completed;
        t.failed += r.failed;
        t.paused += r.paused;
        t.timedCompletions += r.timedCompletions;
        // Sums are added, not means, so the total's meanTime() weighs completions alike: one of 10
        // and three summing to 90 give 25, not 20.
        t.timeUsedSum += r.timeUsedSum;
        if (r.bestTime) t.bestTime = std::min(t.bestTime.value_or(*r.bestTime), *r.bestTime);
        t.bandedCompletions += r.bandedCompletions;
        for (std::size_t b = 0; b < r.inBand.size(); ++b) t.inBand[b] += r.inBand[b];
    }
    return t;
}

}  // namespace frontend::report
