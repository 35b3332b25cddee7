// A child plays with the bot and is killed (SIGKILL) at random moments, 100 times. After each
// kill the save is whole, lockFrom and the balance never went down, and the next start is
// clean; every play that reported a completed level left its reward in the save.
//
// The hundred kills fall in four lanes of 25, each its own data folder and its own test, so
// they run side by side. A lane starts its plays at levels 0, 5, 10 or 15, so the later levels
// are killed into as often as a single long career would reach them.
//
// Plays are short: most kills fall in the first part of a play, and one play in eleven runs to
// its end so levels do get completed and paid. VORTREL_KILL_SEED picks another sequence.
//
// A second game started on the same folder while the first runs must not write its own copy
// of the save back: racing pairs are killed or left to finish, and every coin a finished play
// reported is still in the save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/FileIo.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::reliability {
namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;

constexpr int kLanes = 4;
constexpr int kKills = 100 / kLanes;  // a lane's share
constexpr int kLevels = 20;
constexpr int kVehicles = 11;

struct Progress {
    int lockFrom = 0;
    int balance = 0;
};

class KillFixture : public ::testing::Test {
protected:
    // dir has to stay above data: members are initialised in the order they are declared, and data
    // is built from dir.
    ScratchDir dir{"kill"};
    std::string data = dir.file("data");
    // Holds the highest values read so far, not the latest ones, so a save that went down cannot
    // become the new baseline for the plays after it.
    Progress seen;
    int completions = 0;
    int paidBeforeKill = 0;
    // The helpers add to this list instead of asserting, because a fatal assertion inside a helper
    // would leave only that helper and the test would go on.
    std::vector<std::string> problems;

    std::vector<std::string> args(int level, int vehicle, unsigned seed) const {
        frontend::Options o;
        o.dataDir = data;
        o.level = level;
        o.vehicle = vehicle;
        o.bot = true;
        o.seed = seed;
        o.maxSeconds = 900;
        return commandLine(o);
    }

    // The save as the next start will read it; it must always be whole.
    Progress readSave(const std::string& when) {
        std::ifstream in(fs::path(data) / "settings.json", std::ios::binary);
        if (!in) {
            problems.push_back(when + ": no settings.json");
            // Returning the old values reports an unreadable save once, and not a second time as
            // progress that went down.
            return seen;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SettingsFile::Parsed p = SettingsFile::parse(text);
        // A save that parses but had entries dropped counts as broken too, because a lost entry
        // would be read below as its default value.
        if (!p.values || !p.dropped.empty()) {
            problems.push_back(when + ": settings.json is not whole: " + p.damage);
            return seen;
        }
        auto get = [&](const keys::IntKey& key) {
            auto it = p.values->find(key.name);
            return it != p.values->end() && std::holds_alternative<std::int32_t>(it->second)
                       ? std::get<std::int32_t>(it->second)
                       : key.defaultValue;
        };
        return {get(keys::lockFrom), get(keys::BusTotalCoins)};
    }

    // Checks after one play, ended by itself or killed.
    void afterPlay(const std::string& when, const ChildPlay& child) {
        // Iterating throws if the folder does not exist, so a play must have created it first.
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                problems.push_back(when +
                                   ": a file was set aside as damaged: " + entry.path().filename().string());
        // A clean start: nothing about the save or the data folder on stderr.
        for (const std::string& line : readLines(dir.file("play.err")))
            if (line.find("settings") != std::string::npos || line.find("damaged") != std::string::npos ||
                line.find("data folder") != std::string::npos)
                problems.push_back(when + ": " + line);

        const Progress now = readSave(when);
        if (now.lockFrom < seen.lockFrom)
            problems.push_back(when + ": lockFrom went down from " + std::to_string(seen.lockFrom) + " to " +
                               std::to_string(now.lockFrom));
        if (now.balance < seen.balance)
            problems.push_back(when + ": the balance went down from " + std::to_string(seen.balance) +
                               " to " + std::to_string(now.balance));
        // Has to come before seen is raised below, or the comparison could never be true.
        if (child.killed() && now.balance > seen.balance) ++paidBeforeKill;

        // A killed play has no exit code or final line to judge, so only the checks above apply to
        // it.
        if (!child.killed()) {
            if (child.exitCode() != 0)
                problems.push_back(when + ": exit code " + std::to_string(child.exitCode()));
            const auto out = readLines(dir.file("play.out"));
            // With exceptions off, an absent or cut line parses to a value that is not an object,
            // which is then reported as a problem.
            const nlohmann::json r = nlohmann::json::parse(out.empty() ? "" : out.back(), nullptr, false);
            if (!r.is_object() || !r.contains("outcome")) {
                problems.push_back(when + ": no outcome line");
            } else if (r["outcome"] == "complete") {
                ++completions;
                // Printed after the last frame's save: the save must hold exactly this.
                const nlohmann::json& reported = r["lockFrom"];  // not a stored key: a report field
                // The earlier checks allow growth, this one does not: with 120 reported and 150 in
                // the save nothing went down, yet the play and its save disagree.
                if (r["balance"] != now.balance || reported != now.lockFrom)
                    problems.push_back(when + ": completed with balance " + r["balance"].dump() + " and lockFrom " +
                                       reported.dump() + " but the save holds " + std::to_string(now.balance) +
                                       " and " + std::to_string(now.lockFrom));
                if (r["coinsEarned"].get<int>() <= 0)
                    problems.push_back(when + ": a completed level paid nothing");
            }
        }
        seen.lockFrom = std::max(seen.lockFrom, now.lockFrom);
        seen.balance = std::max(seen.balance, now.balance);
    }
};

// The environment value is read as decimal; text that does not start with a number gives seed 0,
// not the default.
unsigned killSeed() {
    unsigned seed = 20261223;
    if (const char* s = std::getenv("VORTREL_KILL_SEED")) seed = unsigned(std::strtoul(s, nullptr, 10));
    return seed;
}

class KillDuringPlay : public KillFixture, public ::testing::WithParamInterface<int> {};

TEST_P(KillDuringPlay, killsAtRandomLoseNoRewardAndNeverLowerProgress) {
    const int lane = GetParam();
    const unsigned seed = killSeed() + 101u * unsigned(lane);
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };

    // A whole first play: it makes the save and says how long a play takes on this machine.
    std::map<int, double> playSeconds;
    {
        ChildPlay first(args(0, 0, 1), dir.file("play.out"), dir.file("play.err"));
        ASSERT_TRUE(first.waitOrKill(600)) << "the first play did not end";
        playSeconds[0] = first.elapsed();
        afterPlay("first play", first);
    }
    ASSERT_TRUE(problems.empty()) << problems.front();
    // The lane's levels open, saved as the game saves, with the backup beside it.
    if (const int from = 5 * lane; from > seen.lockFrom) {
        SettingsFile file(data, std::make_shared<PosixFileIo>());
        SettingMap values = file.load();
        values[std::string(keys::lockFrom.name)] = std::int32_t(from);
        std::string error;
        ASSERT_TRUE(file.save(values, error)) << error;
        seen.lockFrom = readSave("the lane's start").lockFrom;
        ASSERT_EQ(seen.lockFrom, from);
    }

    int kills = 0;
    for (int i = 0; kills < kKills && i < 3 * kKills; ++i) {
        const bool highest = rng() % 4 != 0;
        const int level =
            highest ? std::min(seen.lockFrom, kLevels - 1) : int(rng() % unsigned(seen.lockFrom + 1));
        const int vehicle = int(rng() % kVehicles);
        const double typical = playSeconds.count(level) ? playSeconds[level] : playSeconds[0];
        double killAt;
        if (i % 11 == 10)
            killAt = 600;  // to its end
        else if (i % 11 == 4 || i % 11 == 9)
            killAt = uniform(0.8, 1.05) * typical;  // around the reward
        else
            killAt = uniform(0.0, 0.6) * typical;  // anywhere early
        const std::string when = "play " + std::to_string(i) + " (level " + std::to_string(level) +
                                 ", vehicle " + std::to_string(vehicle) + ", kill at " +
                                 std::to_string(killAt) + " s)";
        ChildPlay child(args(level, vehicle, unsigned(rng())), dir.file("play.out"), dir.file("play.err"));
        if (child.waitOrKill(killAt))
            playSeconds[level] = child.elapsed();
        else
            ++kills;
        afterPlay(when, child);
        if (problems.size() > 10) break;
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
    EXPECT_EQ(kills, kKills);
    EXPECT_GE(completions, 1) << "no play completed a level, so no reward was checked";
    std::cout << "kill seed " << seed << " (lane " << lane << "): " << kills << " kills, " << completions
              << " completed plays, "
              << paidBeforeKill << " paid just before their kill; lockFrom " << seen.lockFrom << ", balance "
              << seen.balance << "\n";
}

INSTANTIATE_TEST_SUITE_P(Lanes, KillDuringPlay, ::testing::Range(0, kLanes),
                         [](const auto& info) { return "Lane" + std::to_string(info.param); });

class SecondGame : public KillFixture {};

TEST_F(SecondGame, aSecondGameRacingTheFirstLosesNoCoinWhetherKilledOrLeftToFinish) {
    constexpr int kRounds = 30;
    const unsigned seed = killSeed() + 1;
    std::mt19937 rng(seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    double typical = 0;
    {
        ChildPlay first(args(0, 0, 1), dir.file("play.out"), dir.file("play.err"));
        ASSERT_TRUE(first.waitOrKill(600)) << "the first play did not end";
        typical = first.elapsed();
        afterPlay("first play", first);
    }
    ASSERT_TRUE(problems.empty()) << problems.front();

    int refused = 0, finishedBoth = 0;
    for (int round = 0; round < kRounds && problems.size() <= 10; ++round) {
        const Progress before = readSave("before race " + std::to_string(round));
        const int level = std::min(seen.lockFrom, kLevels - 1);
        const bool toTheEnd = round % 3 == 0;
        const double killAt = toTheEnd ? 600 : uniform(0.0, 1.1) * typical;
        const std::string when = "race " + std::to_string(round) + " (level " + std::to_string(level) +
                                 (toTheEnd ? ", to the end)" : ", killed at " + std::to_string(killAt) + " s)");
        const std::string outs[2] = {dir.file("a.out"), dir.file("b.out")};
        const std::string errs[2] = {dir.file("a.err"), dir.file("b.err")};
        ChildPlay a(args(level, int(rng() % kVehicles), unsigned(rng())), outs[0], errs[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ChildPlay b(args(level, int(rng() % kVehicles), unsigned(rng())), outs[1], errs[1]);
        ChildPlay* both[2] = {&a, &b};
        int earned = 0, played = 0;
        for (int i = 0; i < 2; ++i) {
            const std::string who = when + (i == 0 ? ", first game" : ", second game");
            if (!both[i]->waitOrKill(killAt)) continue;
            if (both[i]->exitCode() == 3) {
                // Refused: one line naming the folder, and nothing played.
                const auto err = readLines(errs[i]);
                if (err.size() != 1 || err[0].find(data + " is in use") == std::string::npos)
                    problems.push_back(who + ": refused without the one line naming the folder");
                ++refused;
                continue;
            }
            if (both[i]->exitCode() != 0) {
                problems.push_back(who + ": exit code " + std::to_string(both[i]->exitCode()));
                continue;
            }
            ++played;
            const auto out = readLines(outs[i]);
            const nlohmann::json r = nlohmann::json::parse(out.empty() ? "" : out.back(), nullptr, false);
            if (r.is_object() && r.value("outcome", "") == "complete") earned += r["coinsEarned"].get<int>();
        }
        if (played == 2) ++finishedBoth;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename().string().find(".damaged-") != std::string::npos)
                problems.push_back(when + ": a file was set aside as damaged: " + entry.path().filename().string());
        const Progress now = readSave(when);
        if (now.balance < before.balance + earned)
            problems.push_back(when + ": the plays reported " + std::to_string(earned) + " coins earned on " +
                               std::to_string(before.balance) + " but the save holds " + std::to_string(now.balance));
        if (now.lockFrom < before.lockFrom)
            problems.push_back(when + ": lockFrom went down from " + std::to_string(before.lockFrom) + " to " +
                               std::to_string(now.lockFrom));
        seen.lockFrom = std::max(seen.lockFrom, now.lockFrom);
        seen.balance = std::max(seen.balance, now.balance);
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
    EXPECT_GT(refused, 0) << "no second game ever met the first one running";
    std::cout << "race seed " << seed << ": " << refused << " second games refused, " << finishedBoth
              << " rounds where both played in turn; balance " << seen.balance << "\n";
}

}  // namespace
}  // namespace vt::reliability
