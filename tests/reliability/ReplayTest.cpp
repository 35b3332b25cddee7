// A recorded run plays back to the same state, frame by frame: on every whole level, across two
// processes, and from the panels' "Save replay" button. A replay that is damaged, from other game
// content, or that ends otherwise is one line and exit 2, never a hang or a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "frontend/headless/Replay.hpp"

namespace vt::reliability {
namespace {

// Blank lines are dropped, so "a\n\nb\n" gives two entries. The damaged-replay test counts the
// program's messages with this, and a trailing newline must not count as one.
std::vector<std::string> nonEmptyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

// A bot run with a fixed seed, so a failure can be repeated. Its data folder, frame hashes and
// replay all go under the caller's scratch folder. The whole-level test plays "run.replay" by that
// name, so the two must change together.
frontend::Options recording(int level, const ScratchDir& dir) {
    frontend::Options o;
    o.headless = true;
    o.level = level;
    o.vehicle = 0;
    o.bot = true;
    o.seed = 7;
    o.dataDir = dir.file("data");
    o.hashFile = dir.file("recorded.hashes");
    o.recordFile = dir.file("run.replay");
    return o;
}

// Level, vehicle, bot and seed stay at their defaults here. What the replayed run does must
// therefore come from the replay file, not from these options.
frontend::Options playing(const std::string& replay, const std::string& hashes) {
    frontend::Options o;
    o.headless = true;
    o.replayFile = replay;
    o.hashFile = hashes;
    return o;
}

// The parameter is the level index, passed straight to recording().
class WholeLevelReplay : public ::testing::TestWithParam<int> {};

TEST_P(WholeLevelReplay, aBotRunRecordedAndReplayedHasTheSameStateHashEveryFrame) {
    ScratchDir dir("replay-level");
    const PlayResult recorded = playInProcess(recording(GetParam(), dir));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_EQ(lastJson(recorded.output)["outcome"], "complete") << recorded.output;
    const PlayResult replayed = playInProcess(playing(dir.file("run.replay"), dir.file("replayed.hashes")));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    // Two empty lists would compare equal below, so the recording must first prove that it has
    // frames. At 60 frames a second, 300 is five seconds of play.
    ASSERT_GT(recorded.hashes.size(), 300u);
    EXPECT_EQ(replayed.hashes, recorded.hashes);
    const auto r = lastJson(replayed.output);
    EXPECT_EQ(r["asRecorded"], true);
    EXPECT_EQ(r["outcome"], "complete");
    EXPECT_EQ(r["hash"], lastJson(recorded.output)["hash"]);
}

// The lambda names each case by its level, such as Level7, so one level can be run alone with a
// test filter. The index counts from 0, so these are the twenty levels 0 to 19.
INSTANTIATE_TEST_SUITE_P(Levels, WholeLevelReplay,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Separate processes share no memory, so a state that leaned on addresses or on something left
// over from the first run would show as a different hash.
TEST(Replay, recordedInOneProcessItEndsWithTheSameHashInAnother) {
    ScratchDir dir("replay-processes");
    const ChildRun rec = runChild({"--headless", "--data-dir", dir.file("data"), "--level", "2", "--vehicle", "4",
                                   "--bot", "--seed", "31", "--max-seconds", "25", "--record", dir.file("a.replay")});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    // Only the file is named. Level 2, vehicle 4 and seed 31 are not repeated on this command
    // line.
    const ChildRun play = runChild({"--headless", "--replay", dir.file("a.replay")});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const auto a = lastJson(rec.out), b = lastJson(play.out);
    // Two null hashes would be equal too, so the comparison means something only once the hash is
    // known to be a string.
    ASSERT_TRUE(a["hash"].is_string());
    EXPECT_EQ(b["hash"], a["hash"]);
    EXPECT_EQ(b["asRecorded"], true);
    // 25 s at 60 frames a second is 1500 frames, and one frame either way is allowed for rounding
    // at the end.
    EXPECT_NEAR(b["frames"].get<double>(), 25 * 60, 1) << "the whole run, not part of it";
}

// Nothing but the screen line as input, then minutes of frames: the inputs bound nothing of it.
TEST(Replay, aRunWithALongIdleTailReplaysAsRecorded) {
    ScratchDir dir("replay-idle");
    // Neither --bot nor --input is given, so nobody drives during these 30 seconds.
    const ChildRun rec = runChild({"--headless", "--data-dir", dir.file("data"), "--level", "0", "--vehicle", "0",
                                   "--max-seconds", "30", "--record", dir.file("idle.replay")});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    const ChildRun play = runChild({"--headless", "--replay", dir.file("idle.replay")});
    ASSERT_EQ(play.exitCode, 0) << play.err;
    const auto b = lastJson(play.out);
    EXPECT_EQ(b["asRecorded"], true);
    EXPECT_GT(b["frames"].get<long>(), 1000);
}

// The xvfb-run program (Debian's xvfb), or empty.
std::string xvfbRun() {
    // The folders are tried in this order and the first hit wins; PATH is not consulted. The
    // caller skips its test when the result is empty.
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (std::filesystem::exists(std::string(dir) + "/xvfb-run")) return std::string(dir) + "/xvfb-run";
    return {};
}

// The window front end under Xvfb, at most five minutes; its exit status.
int inAWindow(const std::string& args, const std::string& log) {
    // The program's own status goes to a file: xvfb-run's can be its own (5 when it fails to
    // clean up its temporary folder as the server goes down).
    const std::string statusFile = log + ".status";
    // A status left by an earlier call with the same log name would otherwise be read as the
    // result of this one.
    std::filesystem::remove(statusFile);
    // The window and sound back-ends load system libraries that leave allocations the leak
    // checker cannot attribute; every other memory error is still caught in that process.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The caller's own options are kept and this one goes last. With "halt_on_error=1" set the
    // result is "halt_on_error=1:detect_leaks=0"; with the variable unset or empty no colon is
    // written.
    const std::string asanOptions = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    // There are two shells here. The outer one splits args into words and sends all output to the
    // log. The inner one, started by xvfb-run, gets the program as $0 and its arguments as "$@",
    // runs it, and writes its status to the file. The inner script is in single quotes so that the
    // outer shell leaves $0, $@ and $? alone.
    const std::string cmd = "ASAN_OPTIONS='" + asanOptions + "' timeout 300 " + xvfbRun() + " -a -s '-screen 0 1280x720x24' /bin/sh -c '\"$0\" \"$@\"; echo $? >" +
                            statusFile + "' " + VORTREL_EXE + " " + args + " --fps-cap 0 --no-vsync >" + log + " 2>&1";
    const int status = std::system(cmd.c_str());
    // The program's own status wins whenever the inner shell got as far as writing it. Otherwise
    // the wrapper's status is returned, for example 124 when timeout reaches its limit, or -1 when
    // there was no normal exit.
    if (std::ifstream in(statusFile); in) {
        int code = -1;
        if (in >> code) return code;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A window's frames take what the machine takes, so the recording carries a step for each.
TEST(Replay, aRunPlayedInAWindowReplaysHeadlessAndInAWindowAgain) {
    if (xvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    ScratchDir dir("replay-window");
    const std::string replay = dir.file("w.replay");
    ASSERT_EQ(inAWindow("--data-dir " + dir.file("data") + " --level 5 --vehicle 0 --bot --frames 600 --record " + replay,
                        dir.file("record.log")),
              0)
        << readAll(dir.file("record.log"));
    const std::string text = readAll(replay);
    EXPECT_NE(text.find(" step "), std::string::npos) << "real frame steps";
    // The same size as the virtual screen that inAWindow asks for.
    EXPECT_NE(text.find(" screen 1280 720"), std::string::npos);
    const ChildRun headless = runChild({"--headless", "--replay", replay});
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(lastJson(headless.out)["asRecorded"], true);
    EXPECT_EQ(lastJson(headless.out)["frames"], 600);
    // The windowed run is judged by its exit status and its log text, since inAWindow returns no
    // output of its own.
    EXPECT_EQ(inAWindow("--replay " + replay, dir.file("play.log")), 0) << readAll(dir.file("play.log"));
    EXPECT_NE(readAll(dir.file("play.log")).find("replay: ended as recorded"), std::string::npos);
}

// The panels' button, reached with the focus presses a keyboard or pad sends: up from the
// panel's main button, then submit.
TEST(Replay, theSaveReplayButtonOfEachPanelSavesTheRunUnderTheDataFolder) {
    struct Case {
        const char* name;
        int level;
        bool bot;
        std::string script;
        const char* outcome;
    };
    // Each script line starts with its time in seconds. The presses must come after the panel has
    // appeared, so a change that makes either run last longer may need later times here. The
    // submit follows the focus move by 0.2 s, which puts it in a later frame.
    const Case cases[] = {
        {"the completion panel", 0, true, "50 nav up\n50.2 nav submit\n", "complete"},
        {"the failure panel", 6, false, "0 axis Vertical 0\n30 nav up\n30.2 nav submit\n", "fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("replay-button");
        dir.write("save.script", c.script);
        frontend::Options o;
        o.headless = true;
        o.level = c.level;
        o.vehicle = 0;
        o.bot = c.bot;
        o.inputFile = dir.file("save.script");
        o.dataDir = dir.file("data");
        const PlayResult run = playInProcess(o);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_EQ(lastJson(run.output)["outcome"], c.outcome);
        std::vector<std::filesystem::path> saved;
        // The iterator throws if the folder was never made, which also fails the test. Its order
        // is unspecified, which does not matter as exactly one file is accepted.
        for (const auto& e : std::filesystem::directory_iterator(dir.file("data") + "/replays")) saved.push_back(e.path());
        ASSERT_EQ(saved.size(), 1u) << "one file, no temporary left beside it";
        EXPECT_EQ(saved[0].extension(), ".replay");
        const PlayResult replayed = playInProcess(playing(saved[0].string(), ""));
        ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
        const auto r = lastJson(replayed.output);
        EXPECT_EQ(r["asRecorded"], true);
        EXPECT_EQ(r["outcome"], c.outcome) << "it ends on the panel it was saved from";
    }
}

// One good recording is made, then each case writes its own altered copy and plays it in a child
// process.
TEST(Replay, aDamagedOrMismatchingReplayIsOneLineAndExitTwo) {
    ScratchDir dir("replay-bad");
    const ChildRun rec = runChild({"--headless", "--data-dir", dir.file("data"), "--level", "1", "--vehicle", "0",
                                   "--bot", "--max-seconds", "6", "--record", dir.file("good.replay")});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    const std::string good = readAll(dir.file("good.replay"));
    // Swaps one whole header line. The search includes the newline before the key and the space
    // after it, so the key matches only as the first word of a line. Both surrounding newlines are
    // kept, so the new line is passed without one. The key must be present, and not on the first
    // line.
    auto replaceLine = [&](const std::string& key, const std::string& line) {
        const auto at = good.find("\n" + key + " ");
        const auto end = good.find('\n', at + 1);
        return good.substr(0, at + 1) + line + good.substr(end);
    };
    // Start of the last line. The search begins one character before the final newline so as to
    // skip it: in "a\nend\n", of size 6, it starts at 4, finds the newline at 1 and gives 2.
    const std::size_t endLine = good.rfind('\n', good.size() - 2) + 1;
    // Inserts among the inputs and keeps the closing line, so the file is not also cut short.
    // Unlike in replaceLine, the text must bring its own newline.
    auto beforeEnd = [&](const std::string& line) { return good.substr(0, endLine) + line + good.substr(endLine); };
    struct Case {
        const char* name;
        std::function<std::string()> make;  // the path to play
        const char* says;
    };
    // Every case writes under its own file name, and the file is made only when its turn comes.
    // Each alteration leaves the rest of the recording as it was, so the expected words belong to
    // that one fault.
    const Case cases[] = {
        {"an empty file", [&] { dir.write("e.replay", ""); return dir.file("e.replay"); }, "not a replay"},
        {"an input script, not a replay", [&] { dir.write("s.replay", "1 key down Up\n"); return dir.file("s.replay"); },
         "not a replay"},
        {"a newer format", [&] { dir.write("f.replay", "vortrel-replay 9\n" + good.substr(good.find('\n') + 1)); return dir.file("f.replay"); },
         "format"},
        {"other game content", [&] { dir.write("c.replay", replaceLine("content", "content 0123456789abcdef")); return dir.file("c.replay"); },
         "other game content"},
        {"cut short in its header", [&] { dir.write("h.replay", good.substr(0, good.find("\nsettings"))); return dir.file("h.replay"); },
         "cut short"},
        {"a garbled input line", [&] { dir.write("g.replay", beforeEnd("12 axis Horizontal banana\n")); return dir.file("g.replay"); },
         "axis takes"},
        {"a frame count of none", [&] { dir.write("n.replay", replaceLine("frames", "frames 0")); return dir.file("n.replay"); },
         "frames"},
        {"a final state that differs", [&] { dir.write("d.replay", replaceLine("hash", "hash 1")); return dir.file("d.replay"); },
         "did not end as recorded"},
        // The run would start from other coins and end with them: not the run recorded.
        {"stored values changed in its header",
         [&] { dir.write("v.replay", replaceLine("settings", R"(settings {"coins":{"int":777}})")); return dir.file("v.replay"); },
         "did not end as recorded"},
        // Played, it would take hours: refused before the first frame.
        {"a frame count raised to 10^8",
         [&] { dir.write("m.replay", replaceLine("frames", "frames 100000000")); return dir.file("m.replay"); },
         "were changed"},
        {"cut short in its inputs",
         [&] { dir.write("i.replay", good.substr(0, endLine)); return dir.file("i.replay"); },
         "cut short"},
        {"a folder", [&] { std::filesystem::create_directory(dir.file("folder")); return dir.file("folder"); }, "folder"},
        {"a FIFO with no writer", [&] { ::mkfifo(dir.file("fifo").c_str(), 0600); return dir.file("fifo"); },
         "not a regular file"},
        {"a missing file", [&] { return dir.file("none.replay"); }, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.make();
        // Not runChild, because this needs a time limit: opening a FIFO that has no writer can
        // block for ever.
        ChildPlay play({"--headless", "--replay", path}, dir.file("out"), dir.file("err"));
        ASSERT_TRUE(play.waitOrKill(120)) << "it must not hang";
        EXPECT_EQ(play.exitCode(), frontend::kExitUsage);
        const auto lines = nonEmptyLines(readAll(dir.file("err")));
        // Must stop the test on failure, as lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << readAll(dir.file("err"));
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(path), std::string::npos) << "it names the file: " << lines[0];
    }
}

}  // namespace
}  // namespace vt::reliability
