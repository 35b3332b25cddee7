/*
 * Follows events from Analytics to its back end, which is an in-memory recorder by default or with
 * an empty folder name, and a FileAnalytics when given a data folder. With a file, events leave at
 * the end of a frame and a writer appends them later, so a test must either wait for the writer or
 * destroy the World before it reads the log. Dependency checks run on a worker too, and their
 * answer arrives through a later world.step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "../settings/TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AnalyticsRecorder.hpp"
#include "platform/services/FileAnalytics.hpp"

namespace vt::test {
namespace {

using Names = std::vector<std::string>;

TEST(Analytics, eventsReachTheRecorderInOrderOnTheirChannels) {
    World world;
    Analytics& a = world.service<Analytics>();
    ASSERT_NE(a.recorder(), nullptr);
    EXPECT_TRUE(a.logEvent("GAME_COMPLETE_LEVEL_0"));
    EXPECT_TRUE(a.customEvent("LevelComplete_Carrer_Level_0"));
    EXPECT_TRUE(a.logEvent("GAME HOME"));  // the SDK side sends a name as given
    LogCapture log;
    // An empty name is refused on both channels: the call returns false, logs one line and records
    // nothing, which leaves the count at three.
    EXPECT_FALSE(a.logEvent(""));
    EXPECT_FALSE(a.customEvent(""));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(a.recorder()->names(AnalyticsChannel::App), (Names{"GAME_COMPLETE_LEVEL_0", "GAME HOME"}));
    EXPECT_EQ(a.recorder()->names(AnalyticsChannel::Engine), (Names{"LevelComplete_Carrer_Level_0"}));
    EXPECT_EQ(a.recorder()->events().size(), 3u);
}

TEST(Analytics, withRecordingOffNoEventReachesTheBackEndNorTheFile) {
    TempDir dir;
    {
        // The World ends before the file is looked for, so a write still pending would have been
        // made by then.
        World world;
        Analytics& a = world.addService(std::make_unique<Analytics>(world, dir.path()));
        a.setRecording(false);
        EXPECT_FALSE(a.logEvent("GAME_HOME"));
        EXPECT_FALSE(a.customEvent("OpenShop"));
        world.step(0.016);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("analytics.jsonl"))) << "not even an empty log";

    World world;
    Analytics& a = world.service<Analytics>();
    a.setRecording(false);
    a.logEvent("before");
    a.setRecording(true);
    EXPECT_TRUE(a.logEvent("after"));
    EXPECT_EQ(a.recorder()->names(AnalyticsChannel::App), (Names{"after"})) << "nothing held back while off";
}

// Steps frames until `done` or 10 s of real time (a loaded machine may be slow to run the worker).
template <class Fn>
void stepUntil(World& world, Fn done) {
    // The steady clock keeps the limit right if the system time is set meanwhile. Giving up is
    // silent, so callers must check the outcome themselves.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.step(0.016);
    }
}

TEST(Analytics, theDependencyCheckAnswersOnTheMainThreadOnALaterFrame) {
    struct Case {
        const char* name;
        DependencyStatus status;
    };
    const Case cases[] = {{"available", DependencyStatus::Available},
                          {"missing", DependencyStatus::UnavailableMissing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Analytics& a = world.service<Analytics>();
        a.recorder()->setDependencyStatus(c.status);
        world.step(0.016);
        const auto asked = world.time().frameCount;
        std::optional<DependencyStatus> got;
        std::int64_t answeredIn = -1;
        std::thread::id answeredOn;
        a.checkDependencies([&](DependencyStatus s) {
            got = s;
            answeredIn = world.time().frameCount;
            answeredOn = std::this_thread::get_id();
        });
        // Gives the worker time to finish without stepping, so the next check shows that the
        // answer waits for a frame, not for the worker.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the worker is long done
        EXPECT_FALSE(got.has_value());  // not before a frame starts
        stepUntil(world, [&] { return got.has_value(); });
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.status);
        EXPECT_GT(answeredIn, asked);
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
    }
    EXPECT_EQ(dependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(dependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

// Ends the frame (the events go to the writer after the save) and waits for the writer.
void frameWritten(World& world, Analytics& a) {
    world.step(1.0f / 60);
    // The reference cast throws std::bad_cast when the back end is the in-memory recorder, so this
    // helper suits only a World with a data folder.
    dynamic_cast<FileAnalytics&>(a.backend()).waitWritten();
}

TEST(Analytics, theFileBackEndAppendsOneJsonLinePerEventThatReadsBack) {
    TempDir dir;
    // Quotes, a line break and multi-byte UTF-8 must be written so that each event still takes one
    // line and parses back unchanged.
    const Names appNames = {"GAME_QUIT_YES", "name with \"quotes\"", "two\nlines", "caf\xc3\xa9 \xf0\x9f\x9a\x97"};
    const auto before = std::chrono::system_clock::now();
    {
        // No frame is stepped here: the events must reach the file by the time the World is gone.
        World world;
        Analytics& a = world.addService(std::make_unique<Analytics>(world, dir.path()));
        EXPECT_EQ(a.recorder(), nullptr);
        for (const auto& n : appNames) a.logEvent(n);
        a.customEvent("OpenShop");
    }
    {
        // A later run appends.
        World world;
        world.addService(std::make_unique<Analytics>(world, dir.path())).customEvent("Item_Car3_Price500");
    }
    std::ifstream in(dir.file("analytics.jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), appNames.size() + 2);
    // "2026-12-23T10:15:00.250Z"
    auto isStamp = [](const std::string& t) {
        // Each d stands for a digit and the other characters for themselves, 24 in all, so a time
        // without milliseconds is refused by length.
        const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
        if (t.size() != shape.size()) return false;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != shape[i]) return false;
        return true;
    };
    // The parsed time has no fraction, and the conversion of the starting time may round, so one
    // second of slack is allowed.
    const std::time_t earliest = std::chrono::system_clock::to_time_t(before) - 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& j = lines[i];
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j.size(), 3u);
        const std::string time = j.at("time");
        EXPECT_TRUE(isStamp(time)) << time;
        std::tm tm{};
        // Parsing stops after the seconds and leaves the milliseconds and Z; timegm then reads the
        // fields as UTC, whatever the local zone.
        strptime(time.c_str(), "%Y-%m-%dT%H:%M:%S", &tm);
        EXPECT_GE(timegm(&tm), earliest);
        const bool app = i < appNames.size();
        EXPECT_EQ(j.at("channel"), app ? "app" : "engine");
        // Indexes 0 to 3 are the app names, 4 is OpenShop and 5 the event of the later run.
        EXPECT_EQ(j.at("name"), app ? appNames[i] : i == appNames.size() ? "OpenShop" : "Item_Car3_Price500");
    }
}

TEST(Analytics, aDataFolderThatCannotBeWrittenIsOneLineAndEventsResumeWhenItCan) {
    TempDir dir;
    const std::string missing = dir.file("later");
    World world;
    Analytics& a = world.addService(std::make_unique<Analytics>(world, missing));
    std::optional<DependencyStatus> status;
    a.checkDependencies([&](DependencyStatus s) { status = s; });
    stepUntil(world, [&] { return status.has_value(); });
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing);

    LogCapture log;
    // Five frames fail to write, yet logEvent accepts each event and the log gains one line in
    // all, not one per frame.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(a.logEvent("dropped"));
        frameWritten(world, a);
    }
    EXPECT_EQ(log.lines().size(), 1u);
    std::filesystem::create_directory(missing);
    a.logEvent("kept");
    frameWritten(world, a);
    std::ifstream in(missing + "/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line).at("name"), "kept");
    // One line is all there is: the five dropped events are not written once the folder exists.
    EXPECT_FALSE(std::getline(in, line));
}

TEST(Analytics, withNoDataFolderEventsAreKeptInMemory) {
    LogCapture log;
    World world;
    Analytics& a = world.addService(std::make_unique<Analytics>(world, ""));
    EXPECT_EQ(log.lines(), Names{"analytics: no data folder; events are kept in memory only"});
    a.logEvent("GAME_QUIT_NO");
    ASSERT_NE(a.recorder(), nullptr);
    EXPECT_EQ(a.recorder()->names(AnalyticsChannel::App), Names{"GAME_QUIT_NO"});
}

TEST(Analytics, aCheckStillRunningWhenTheBackEndIsSwappedIsSafe) {
    World world;
    Analytics& a = world.service<Analytics>();
    std::optional<DependencyStatus> status;
    a.checkDependencies([&](DependencyStatus s) { status = s; });
    // Replaces the back end right after the question; the callback must still run, and on a later
    // step.
    a.setBackend(std::make_unique<AnalyticsRecorder>());
    stepUntil(world, [&] { return status.has_value(); });
    EXPECT_EQ(status, DependencyStatus::Available);
}

}  // namespace
}  // namespace vt::test
