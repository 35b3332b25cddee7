// The headless runner's outcome tells the truth: progress that was not saved, a scene that did
// not load and a bad command line or script each end the run with a non-zero exit, and links the
// game asks to open are reported, never opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"

namespace vt::reliability {
namespace {

nlohmann::json lastJsonLine(const std::string& out) {
    const auto end = out.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const auto begin = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(begin == std::string::npos ? 0 : begin + 1, end + 1), nullptr, false);
}

struct SaveCase {
    const char* name;
    std::function<std::string(const ScratchDir&)> dataDir;
    long fileSizeLimit;  // bytes, 0 for none
    bool saved;
    bool eventsDropped;  // the analytics log outgrows the limit
};

// Whole event lines, just short of `bytes`.
std::string eventLines(std::size_t bytes) {
    const std::string line = R"({"time":"2026-12-23T10:15:00.250Z","channel":"app","name":"GAME_QUIT_NO"})" "\n";
    std::string s;
    while (s.size() + line.size() <= bytes) s += line;
    return s;
}

TEST(RunnerOutcome, progressThatWasNotSavedIsReportedAsSuchWithANonZeroExit) {
    const SaveCase cases[] = {
        {"a folder that takes the save", [](const ScratchDir& d) { return d.file("data"); }, 0, true, false},
        {"a data folder that cannot be made (a file is in its way)",
         [](const ScratchDir& d) {
             d.write("file", "x");
             return d.file("file/data");
         },
         0, false, false},
        // The save file outgrows the limit as a full disk would stop it; the limit must not kill
        // the game either (SIGXFSZ), nor may the analytics log that outgrows it too: the level's
        // start and end lines are each longer than the limit.
        {"a process over its file-size limit", [](const ScratchDir& d) { return d.file("data"); }, 100, false, true},
        // The save fits; the event log is near the limit and its next line does not.
        {"an analytics log at the file-size limit",
         [](const ScratchDir& d) {
             d.write("data/analytics.jsonl", eventLines(99'990));
             return d.file("data");
         },
         100'000, true, true},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("outcome");
        const std::string dataDir = c.dataDir(dir);
        std::error_code ec;
        const std::uintmax_t logBefore = std::filesystem::exists(dataDir + "/analytics.jsonl", ec)
                                             ? std::filesystem::file_size(dataDir + "/analytics.jsonl")
                                             : 0;
        const ChildRun run = runChild({"--headless", "--data-dir", dataDir, "--level", "0", "--vehicle", "0",
                                       "--bot", "--max-seconds", "120"},
                                      c.fileSizeLimit);
        ASSERT_EQ(run.signal, 0) << "killed by signal " << run.signal << "\n" << run.err;
        const nlohmann::json r = lastJsonLine(run.out);
        ASSERT_TRUE(r.is_object()) << run.out << run.err;
        EXPECT_EQ(r["outcome"], "complete");
        EXPECT_EQ(r.value("saved", !c.saved), c.saved) << run.out;
        if (c.saved) {
            EXPECT_EQ(run.exitCode, frontend::kExitOk) << run.err;
        } else {
            EXPECT_EQ(run.exitCode, frontend::kExitFailed) << run.err;
            EXPECT_NE(run.err.find("the progress of this run was not saved"), std::string::npos) << run.err;
        }
        std::size_t dropLines = 0;
        for (std::size_t at = 0; (at = run.err.find("analytics: cannot write", at)) != std::string::npos; ++at)
            ++dropLines;
        EXPECT_EQ(dropLines, c.eventsDropped ? 1u : 0u) << run.err;
        if (c.eventsDropped) {  // the log as it was: no part of a line is left behind
            EXPECT_EQ(std::filesystem::file_size(dataDir + "/analytics.jsonl", ec), logBefore) << ec.message();
        }
    }
}

// A copy of the game's content, in which a test breaks one file.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(ContentFiles::root(), dir_.file("content"), std::filesystem::copy_options::recursive);
        ContentFiles::setRoot(dir_.file("content"));
    }
    void TearDown() override { ContentFiles::resetRoot(); }
    std::string read(const std::string& file) const {
        std::ifstream in(dir_.file("content/" + file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    ScratchDir dir_{"broken"};
};

struct BrokenScene {
    const char* name;
    const char* file;
    std::function<std::string(std::string)> damage;
    bool level;  // start with --level (the gameplay scene) or at the boot scene
    const char* scene = nullptr;  // or --scene this
};

TEST_F(BrokenContent, aSceneThatFailsToLoadEndsTheRunAtOnceWithItsErrors) {
    const BrokenScene cases[] = {
        {"the gameplay scene cut in half", "scenes/GamePlayVortrel.json",
         [](std::string s) { return s.substr(0, s.size() / 2); }, true},
        {"the gameplay scene with a component of no known type", "scenes/GamePlayVortrel.json",
         [](std::string s) { return s.replace(s.find("\"type\":\"Modal\""), 14, "\"type\":\"Moda1\""); }, true},
        {"the gameplay scene emptied", "scenes/GamePlayVortrel.json", [](std::string) { return std::string(); },
         true},
        {"the boot scene cut in half", "scenes/Boot.json", [](std::string s) { return s.substr(0, s.size() / 2); },
         false},
        // It would wait on its loading screen for ever, on a load refused at its first frame.
        {"a loading screen naming a scene that is not in the build list", "scenes/loading.json",
         [](std::string s) { return s.replace(s.find("\"LevelName\":\"TenLevelVortrel\""), 29, "\"LevelName\":\"TenLevelVortrol\""); },
         false, "loading"},
    };
    const std::string pristineLoading = read("scenes/loading.json");
    const std::string pristine = read("scenes/GamePlayVortrel.json");
    const std::string pristineBoot = read("scenes/Boot.json");
    for (const BrokenScene& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.write("content/scenes/GamePlayVortrel.json", pristine);
        dir_.write("content/scenes/Boot.json", pristineBoot);
        dir_.write("content/scenes/loading.json", pristineLoading);
        dir_.write(std::string("content/") + c.file, c.damage(read(c.file)));
        frontend::Options o;
        o.headless = true;
        o.dataDir = dir_.file(std::string("data-") + std::to_string(&c - cases));
        if (c.level) o.level = 0, o.vehicle = 0;
        if (c.scene) o.scene = c.scene, o.frames = 60;
        o.bot = !c.scene;
        o.maxSeconds = 60;
        o.hashFile = dir_.file("hashes");
        LogCapture log;
        const PlayResult r = playInProcess(o);
        EXPECT_EQ(r.exitCode, frontend::kExitFailed);
        EXPECT_TRUE(r.hashes.empty()) << r.hashes.size() << " frames played";  // not one frame of an empty world
        const nlohmann::json out = lastJsonLine(r.output);
        ASSERT_TRUE(out.is_object()) << r.output;
        EXPECT_EQ(out["outcome"], "scene error");
        ASSERT_TRUE(out["errors"].is_array());
        ASSERT_FALSE(out["errors"].empty());
        bool named = false;
        for (const auto& e : out["errors"]) named = named || e.get<std::string>().find(c.file) != std::string::npos;
        EXPECT_TRUE(named) << out["errors"].dump();
        EXPECT_TRUE(log.contains("the scene could not be loaded; the run ends"));
    }
}

TEST(RunnerOutcome, aLinkThePlayerPressesIsReportedAndNoOpenerStarts) {
    ScratchDir dir("links");
    // An opener on PATH that leaves a mark when anything starts it.
    dir.write("bin/xdg-open", "#!/bin/sh\necho \"$1\" > " + dir.file("opened") + "\n");
    std::filesystem::permissions(dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    // Level 1 done for the first time asks for a rating; the script says yes, late enough that
    // the starter car has finished (about 52 s with the countdown) whatever its tuning.
    dir.write("rate.script", "62 press @TruckGamePlay.Rate_Us\n");
    const ChildRun run = runChild({"--headless", "--data-dir", dir.file("data"), "--level", "1", "--vehicle", "0",
                                   "--bot", "--input", dir.file("rate.script"), "--max-seconds", "120"},
                                  0, {"PATH=" + dir.file("bin") + ":" + std::getenv("PATH")});
    ASSERT_EQ(run.exitCode, frontend::kExitOk) << run.err;
    const nlohmann::json r = lastJsonLine(run.out);
    ASSERT_TRUE(r.is_object()) << run.out;
    ASSERT_EQ(r["outcome"], "complete");
    ASSERT_TRUE(r["links"].is_array()) << run.out;
    ASSERT_EQ(r["links"].size(), 1u) << run.out;
    EXPECT_EQ(r["links"][0].get<std::string>().rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file("opened")));
}

struct Refusal {
    const char* name;
    std::vector<std::string> args;  // after the common ones
    const char* line;               // in what the program writes to stderr
};

TEST(RunnerOutcome, aCommandLineOrScriptThatWouldHangOrMisleadExitsTwoBeforeTheRunStarts) {
    ScratchDir dir("refusals");
    dir.write("nan.script", "0 key down Up\nnan key up Up\n3 key up Up\n");
    dir.write("inf.script", "inf key down Up\n");
    std::filesystem::create_directory(dir.path() / "folder.script");
    ASSERT_EQ(::mkfifo(dir.file("fifo.script").c_str(), 0600), 0);
    const Refusal cases[] = {
        {"a frame step below 1e-4", {"--dt", "0.00001"}, "--dt"},
        {"a frame step above 1 s", {"--dt", "2"}, "--dt"},
        {"a run of no finite length", {"--max-seconds", "inf"}, "--max-seconds"},
        {"a run of NaN seconds", {"--max-seconds", "nan"}, "--max-seconds"},
        {"a run longer than a day", {"--max-seconds", "86401"}, "--max-seconds"},
        {"more than 10^8 frames", {"--scene", "Boot", "--frames", "100000001"}, "--frames"},
        {"a script with a NaN time", {"--input", dir.file("nan.script")}, "nan.script:2: "},
        {"a script with an infinite time", {"--input", dir.file("inf.script")}, "inf.script:1: "},
        {"a folder as the script", {"--input", dir.file("folder.script")}, "folder.script: cannot be read"},
        {"a FIFO as the script", {"--input", dir.file("fifo.script")}, "fifo.script: cannot be read"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--headless", "--data-dir", dir.file("data"), "--level", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildRun run = runChild(args);
        EXPECT_EQ(run.exitCode, frontend::kExitUsage) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(dir.file("data/settings.json")));
    }
}

TEST(RunnerOutcome, theDesktopRefusesABadScriptBeforeItOpensAWindowOrTakesTheFolder) {
    ScratchDir dir("desktop_refusals");
    dir.write("nan.script", "0 key down Up\nnan key up Up\n");
    dir.write("verb.script", "1 jump\n");
    std::filesystem::create_directory(dir.path() / "folder.script");
    const Refusal cases[] = {
        {"a script with a NaN time", {"--input", dir.file("nan.script")}, "nan.script:2: "},
        {"a script with an unknown command", {"--input", dir.file("verb.script")}, "verb.script:1: "},
        {"a folder as the script", {"--input", dir.file("folder.script")}, "folder.script: cannot be read"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // No --headless: the desktop front end, which must stop before it needs a display.
        std::vector<std::string> args = {"--data-dir", dir.file("data"), "--level", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ChildRun run = runChild(args);
        EXPECT_EQ(run.exitCode, frontend::kExitUsage) << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.file("data/settings.json")));
    }
}

}  // namespace
}  // namespace vt::reliability
