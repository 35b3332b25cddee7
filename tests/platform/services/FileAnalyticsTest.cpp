// The analytics log: events leave after the frame's save, the log rotates at its size limit,
// and whatever stands in the log's place that is not a plain file is refused in one line.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../settings/TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/FileAnalytics.hpp"
#include "platform/settings/FileIo.hpp"
#include "platform/settings/Settings.hpp"

namespace vt::test {
namespace {

// Reads the log back as a list of event names. A file that isn't there gives an empty list, and a
// line that doesn't parse shows up as "(broken line)" instead of throwing, so half-written text
// fails a comparison and not the whole read.
std::vector<std::string> eventNames(const std::string& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        names.push_back(j.is_object() ? j.value("name", "?") : "(broken line)");
    }
    return names;
}

// At every write of the save, notes whether the analytics log already tells of the event.
class SaveWatcher : public PosixFileIo {
public:
    SaveWatcher(std::string log, std::string event) : log_(std::move(log)), event_(std::move(event)) {}
    long write(int fd, const char* data, std::size_t size) override {
        // Read before the real write below, so it shows the log as it stood while the save was
        // still unfinished.
        const auto names = eventNames(log_);
        // Once true it stays true, so one early sighting in any of the writes is remembered.
        eventBeforeSave = eventBeforeSave || std::find(names.begin(), names.end(), event_) != names.end();
        ++saves;
        return PosixFileIo::write(fd, data, size);
    }
    bool eventBeforeSave = false;
    int saves = 0;

private:
    std::string log_, event_;
};

TEST(FileAnalytics, anEventOfAFrameIsWrittenOnlyAfterThatFramesSave) {
    TempDir dir;
    World world;
    // Shared, because Settings writes through it while the test still reads its flags at the end.
    auto watcher = std::make_shared<SaveWatcher>(dir.file("analytics.jsonl"), "GAME_COMPLETE_LEVEL_0");
    auto& settings = world.addService(std::make_unique<Settings>(world, dir.path(), watcher));
    auto& analytics = world.addService(std::make_unique<Analytics>(world, dir.path()));
    // As the completion does in one frame: pay the reward, then tell of it.
    settings.setInt("coins", 200);
    analytics.logEvent("GAME_COMPLETE_LEVEL_0");
    world.step(1.0 / 60);
    // The step hands the event to the writer; without the wait the file might not hold it yet.
    dynamic_cast<FileAnalytics&>(analytics.backend()).waitWritten();
    // Without at least one save seen, the next check would pass while proving nothing.
    EXPECT_GT(watcher->saves, 0);
    EXPECT_FALSE(watcher->eventBeforeSave);
    EXPECT_EQ(eventNames(dir.file("analytics.jsonl")), std::vector<std::string>{"GAME_COMPLETE_LEVEL_0"});
}

TEST(FileAnalytics, theLogMovesAsideAtItsSizeLimitKeepingTheLastFewFiles) {
    TempDir dir;
    const std::size_t limit = 400;
    std::vector<std::string> sent;
    {
        // The limit is in bytes, and two older files are kept. One of these lines takes about 70
        // bytes, so five fit in 400 and a sixth would make 420.
        FileAnalytics log(dir.path(), {limit, 2});
        for (int i = 0; i < 40; ++i) {
            sent.push_back("event_" + std::to_string(i));
            log.record({AnalyticsChannel::App, sent.back()});
            log.endOfFrame();
        }
        log.waitWritten();
    }
    const std::string base = dir.file("analytics.jsonl");
    EXPECT_FALSE(std::filesystem::exists(base + ".3"));
    std::vector<std::string> kept;
    // Oldest first, since higher numbers are older, so the names join up in the order they were
    // sent.
    for (const std::string& f : {base + ".2", base + ".1", base}) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(std::filesystem::exists(f));
        EXPECT_LE(std::filesystem::file_size(f), limit);
        const auto names = eventNames(f);
        EXPECT_FALSE(names.empty());
        kept.insert(kept.end(), names.begin(), names.end());
    }
    // The newest events, in order, with none lost between the files.
    ASSERT_LT(kept.size(), sent.size());
    // With at most five events in each of three files, no more than 15 of the 40 remain; they must
    // be exactly the last ones sent.
    EXPECT_EQ(kept, std::vector<std::string>(sent.end() - std::ptrdiff_t(kept.size()), sent.end()));
}

// One obstacle for the log's path: plant puts it there, and why is a text the refusal must
// contain.
struct NotAFile {
    const char* name;
    std::function<void(const TempDir&)> plant;
    const char* why;
};

TEST(FileAnalytics, whatStandsInTheLogsPlaceThatIsNotAPlainFileIsRefusedInOneLine) {
    // Kept outside the table so that the planting function can leave its open descriptor for the
    // checks after the run.
    int reader = -1;
    const NotAFile cases[] = {
        {"a link to another file the player can write",
         [](const TempDir& d) {
             writeBytes(d.file("victim"), "precious\n");
             std::filesystem::create_symlink(d.file("victim"), d.file("analytics.jsonl"));
         },
         "symbolic link"},
        {"a dangling link", [](const TempDir& d) { std::filesystem::create_symlink(d.file("new"), d.file("analytics.jsonl")); },
         "symbolic link"},
        {"a folder", [](const TempDir& d) { std::filesystem::create_directory(d.file("analytics.jsonl")); }, "directory"},
        {"a FIFO that something reads",
         [&reader](const TempDir& d) {
             ASSERT_EQ(::mkfifo(d.file("analytics.jsonl").c_str(), 0600), 0);
             // Opened without blocking, as a plain read-only open of a FIFO waits until something
             // opens it for writing.
             reader = ::open(d.file("analytics.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(reader, 0);
         },
         "not a regular file"},
        // Last: a blocking open would wait here for ever.
        {"a FIFO that nothing reads",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file("analytics.jsonl").c_str(), 0600), 0); }, "analytics.jsonl"},
    };
    for (const NotAFile& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.plant(dir);
        LogCapture log;
        {
            FileAnalytics file(dir.path());
            for (int i = 0; i < 3; ++i) {
                file.record({AnalyticsChannel::App, "GAME_QUIT_NO"});
                file.endOfFrame();
            }
            file.waitWritten();
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(dir.file("analytics.jsonl")), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << log.lines()[0];
        // Exists only in the first case. A write through the link would have changed it.
        if (std::filesystem::exists(dir.file("victim"))) {
            EXPECT_EQ(readBytes(dir.file("victim")), "precious\n");
        }
        // Opening the dangling link with file creation allowed would have made this file.
        EXPECT_FALSE(std::filesystem::exists(dir.file("new")));
        if (reader >= 0) {
            char buf[16];
            // A read gives 0 when no writer has the FIFO open and -1 when one does but sent
            // nothing, so below 1 covers both.
            EXPECT_LT(::read(reader, buf, sizeof buf), 1);  // nothing went into the pipe
            ::close(reader);
            reader = -1;
        }
    }
}

}  // namespace
}  // namespace vt::test

namespace vt::test {
namespace {

// The event's values follow its three fixed members in the order sent; a value named like one of
// those members cannot overwrite it.
TEST(FileAnalytics, aLineCarriesTheEventsValuesAfterItsName) {
    struct Case {
        AnalyticsEvent event;
        std::string line;
    };
    // In the last case the values named name, time and channel are left out, and n alone follows
    // the fixed members.
    const Case cases[] = {
        {{AnalyticsChannel::App, "GAME_QUIT_NO"},
         R"({"time":"2026-12-24T10:00:00.250Z","channel":"app","name":"GAME_QUIT_NO"})"},
        {{AnalyticsChannel::App, "GAME_COMPLETE_LEVEL_3", {{"timeUsed", 41}, {"timeLimit", 90}}},
         R"({"time":"2026-12-24T10:00:00.250Z","channel":"app","name":"GAME_COMPLETE_LEVEL_3","timeUsed":41,"timeLimit":90})"},
        {{AnalyticsChannel::Engine, "x", {{"name", 1}, {"time", 2}, {"channel", 3}, {"n", -7}}},
         R"({"time":"2026-12-24T10:00:00.250Z","channel":"engine","name":"x","n":-7})"},
    };
    // The time is in milliseconds since 1970: 1798106400 s is 10:00:00 UTC and the remaining 250
    // become .250. The returned line already ends with its line break.
    for (const Case& c : cases) EXPECT_EQ(FileAnalytics::line(c.event, 1798106400250LL), c.line + "\n");
}

}  // namespace
}  // namespace vt::test
