// The fastest completed run of a level is kept beside the save, and its ghost drives the next
// attempt without touching it: the same state every frame, the same replay. A kept run is
// replaced only by a faster completion; a damaged one, or one of other content, is ignored with
// one line and replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/KeptRuns.hpp"
#include "frontend/headless/Replay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"

namespace vt::reliability {
namespace {

namespace fs = std::filesystem;

// Blank lines are skipped, so the last line with content is parsed; text that is not JSON yields a
// discarded value instead of a throw. Being in the unnamed namespace, this hides the function of
// the same name from HeadlessPlay.hpp for the tests below.
nlohmann::json lastJson(const std::string& out) {
    std::istringstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level 1 driven by the bot, as a player's attempt would be.
frontend::Options attempt(const std::string& dataDir, int vehicle = 0) {
    frontend::Options o;
    o.headless = true;
    o.level = 0;
    o.vehicle = vehicle;
    o.bot = true;
    o.seed = 5;
    o.dataDir = dataDir;
    return o;
}

// Reads the ghost kept for level index 0. A parse error is recorded as a non-fatal failure,
// because a function that returns a value cannot use ASSERT, so the caller still gets a track and
// carries on with its own checks.
frontend::GhostTrack readKept(const std::string& dataDir) {
    frontend::GhostTrack g;
    std::string error;
    EXPECT_TRUE(frontend::parseGhost(readAll(frontend::keptGhostPath(dataDir, 0)), "kept", g, error)) << error;
    return g;
}

// A kept run of level 1 that took `seconds`, planted by hand.
void plantKept(const std::string& dataDir, double seconds) {
    frontend::GhostTrack g;
    g.content = frontend::contentFingerprint();
    g.seconds = seconds;
    g.samples = {{0.0, {0, 0, 0}, {}}, {seconds, {0, 0, 50}, {}}};
    // The folder has to exist first, since an ofstream creates files but not directories. The
    // temporary stream closes at the end of its statement, so the file is complete before a play
    // starts.
    fs::create_directories(fs::path(dataDir) / "best");
    std::ofstream(frontend::keptGhostPath(dataDir, 0)) << g.text();
}

// The replay's text without its "today" line: the wall clock of the start, not the run.
std::string withoutToday(const std::string& replay) {
    std::istringstream in(replay);
    std::string out;
    // rfind with position 0 tests just the start of the line, so a line such as "x today 1" stays.
    // Every kept line gets a newline, which evens out a missing one at the end.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("today ", 0) != 0) out += line + "\n";
    return out;
}

TEST(GhostRun, aRunWithTheGhostEndsInTheSameStateHashAsWithoutItAndLeavesItsReplayAlone) {
    ScratchDir dir("ghost-hash");
    const std::string withGhost = dir.file("with"), without = dir.file("without");
    // The kept run: vehicle 1, so the ghost drives apart from the player's vehicle 0.
    const PlayResult first = playInProcess(attempt(withGhost, 1));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(lastJson(first.output)["outcome"], "complete") << first.output;
    EXPECT_TRUE(lastJson(first.output)["ghost"].is_null());
    // Taken now, because the next play on this folder may itself be faster and replace the file
    // that holds the ghost time compared below.
    const frontend::GhostTrack kept = readKept(withGhost);
    EXPECT_EQ(kept.vehicle, 1);
    EXPECT_GT(kept.samples.size(), 300u);
    // The same save on both sides; only one keeps the run.
    fs::copy(withGhost, without, fs::copy_options::recursive);
    fs::remove_all(fs::path(without) / "best");

    auto second = [&](const std::string& data, const std::string& tag) {
        frontend::Options o = attempt(data);
        o.hashFile = dir.file(tag + ".hashes");
        o.recordFile = dir.file(tag + ".replay");
        return playInProcess(o);
    };
    const PlayResult a = second(withGhost, "with");
    const PlayResult b = second(without, "without");
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    EXPECT_EQ(lastJson(a.output)["ghost"], kept.seconds) << "the kept run drove as a ghost";
    EXPECT_TRUE(lastJson(b.output)["ghost"].is_null());
    // Two empty lists would compare equal, so the length is checked before the hashes are.
    ASSERT_GT(a.hashes.size(), 300u);
    EXPECT_EQ(a.hashes, b.hashes);
    EXPECT_EQ(withoutToday(readAll(dir.file("with.replay"))), withoutToday(readAll(dir.file("without.replay"))));
}

TEST(GhostRun, theKeptRunIsAReplayThatPlaysBackAsRecorded) {
    ScratchDir dir("ghost-replay");
    const PlayResult run = playInProcess(attempt(dir.file("data")));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    frontend::Options o;
    o.headless = true;
    o.replayFile = frontend::keptReplayPath(dir.file("data"), 0);
    const PlayResult replayed = playInProcess(o);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(lastJson(replayed.output)["asRecorded"], true);
    EXPECT_EQ(lastJson(replayed.output)["outcome"], "complete");
}

TEST(GhostRun, aCompletedRunReplacesTheKeptOneOnlyWhenItWasFasterWhetherItsGhostIsShownOrNot) {
    struct Case {
        double keptSeconds;
        bool ghostOn;
        bool replaced;
    };
    // The outcome depends on the kept time alone: the bot needs more than 1 s and less than 9999
    // s, so the first is kept and the second replaced, with the ghost shown or not.
    for (const Case c : {Case{1.0, true, false}, Case{9999.0, true, true}, Case{1.0, false, false},
                         Case{9999.0, false, true}}) {
        SCOPED_TRACE(std::to_string(c.keptSeconds) + (c.ghostOn ? " shown" : " switched off"));
        ScratchDir dir("ghost-faster");
        const std::string data = dir.file("data");
        plantKept(data, c.keptSeconds);
        if (!c.ghostOn) {
            // The setting is stored as an int, 0 for off. plantKept must have run already, as it
            // creates the data folder this file is written to.
            const nlohmann::json entry = {{"type", "int"}, {"value", 0}};
            const nlohmann::json save = {{"format", 1}, {"entries", {{std::string(game::keys::ShowGhost.name), entry}}}};
            std::ofstream(fs::path(data) / "settings.json") << save.dump();
        }
        const std::string before = readAll(frontend::keptGhostPath(data, 0));
        const PlayResult run = playInProcess(attempt(data));
        ASSERT_EQ(lastJson(run.output)["outcome"], "complete") << run.output;
        if (c.ghostOn) EXPECT_EQ(lastJson(run.output)["ghost"], c.keptSeconds);
        else EXPECT_TRUE(lastJson(run.output)["ghost"].is_null());
        const frontend::GhostTrack kept = readKept(data);
        // plantKept writes a ghost but no replay, so a replay file found here can come only from
        // this run having been kept.
        if (c.replaced) {
            EXPECT_LT(kept.seconds, c.keptSeconds);
            EXPECT_GT(kept.samples.size(), 300u);
            EXPECT_TRUE(fs::exists(frontend::keptReplayPath(data, 0)));
        } else {
            EXPECT_EQ(readAll(frontend::keptGhostPath(data, 0)), before);
            EXPECT_FALSE(fs::exists(frontend::keptReplayPath(data, 0)));
        }
    }
}

TEST(GhostRun, aBestFolderThatIsALinkIsNotWrittenThrough) {
    ScratchDir dir("ghost-link");
    const std::string data = dir.file("data");
    fs::create_directories(data);
    fs::create_directories(dir.file("elsewhere"));
    // The link stands where the play would put its kept files, and its target lies outside the
    // data folder, so a file written through it would show up in `elsewhere`.
    fs::create_directory_symlink(dir.file("elsewhere"), fs::path(data) / "best");
    LogCapture log;
    const PlayResult run = playInProcess(attempt(data));
    ASSERT_EQ(lastJson(run.output)["outcome"], "complete") << run.output;
    EXPECT_EQ(log.count("kept run not written"), 1u);
    EXPECT_TRUE(fs::is_empty(dir.file("elsewhere")));
}

TEST(GhostRun, aFailedRunKeepsNothing) {
    ScratchDir dir("ghost-failed");
    frontend::Options o = attempt(dir.file("data"));
    // Scripted input takes the bot's place so that the run ends in a fail. The paths checked below
    // use the same index 6, since kept files are looked up by level.
    o.level = 6;
    o.bot = false;
    o.inputFile = std::string(RELIABILITY_DATA) + "/caught.script";
    const PlayResult run = playInProcess(o);
    ASSERT_EQ(lastJson(run.output)["outcome"], "fail") << run.output;
    EXPECT_FALSE(fs::exists(frontend::keptGhostPath(dir.file("data"), 6)));
    EXPECT_FALSE(fs::exists(frontend::keptReplayPath(dir.file("data"), 6)));
}

TEST(GhostRun, aDamagedKeptRunOrOneOfOtherContentIsIgnoredInOneLineAndReplacedByTheNextCompletion) {
    // A well-formed track of three samples, from which two of the cases are made. `other` differs
    // from it in the fingerprint alone, so nothing else can be the cause of its being ignored.
    frontend::GhostTrack ours;
    ours.content = frontend::contentFingerprint();
    ours.seconds = 1;
    ours.samples = {{0.0, {0, 0, 0}, {}}, {0.5, {0, 0, 1}, {}}, {1.0, {0, 0, 2}, {}}};
    frontend::GhostTrack other = ours;
    other.content = "0123456789abcdef";
    const std::string whole = ours.text();
    struct Case {
        const char* name;
        std::string text;
    };
    // The length 16 is given because it takes in the terminating zero byte after 15 characters,
    // which a plain literal would drop.
    for (const Case& c : {Case{"garbage", std::string("\x01\xff not a ghost\n", 16)},
                          Case{"cut short", whole.substr(0, whole.size() - 30)}, Case{"other content", other.text()}}) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("ghost-damaged");
        const std::string data = dir.file("data");
        fs::create_directories(fs::path(data) / "best");
        std::ofstream(frontend::keptGhostPath(data, 0), std::ios::binary) << c.text;
        // Created afresh for each case, so the count of one below covers that case's play and not
        // earlier ones.
        LogCapture log;
        const PlayResult run = playInProcess(attempt(data));
        ASSERT_EQ(lastJson(run.output)["outcome"], "complete") << run.output;
        EXPECT_TRUE(lastJson(run.output)["ghost"].is_null());
        EXPECT_EQ(log.count("kept run ignored"), 1u);
        // The planted tracks hold at most three samples, so more than 300 can only come from the
        // run just played.
        EXPECT_GT(readKept(data).samples.size(), 300u);
    }
}

}  // namespace
}  // namespace vt::reliability
