// The desktop's safeguards that need no window: the start-up marker's life, and the save made at
// once when the window goes out of sight.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>

#include "frontend/SaveNow.hpp"
#include "frontend/StartMarker.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/settings/FileIo.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {
namespace {

namespace fs = std::filesystem;

// Exercises two safeguards against real directories: a marker file whose survival means the
// previous start did not finish, and a forced save that does not wait for the next retry. The
// tests work in a directory named after the process, emptied before use and removed at the end.
// The save test steps a World by hand with a Settings whose renames can be made to fail. It reads
// the outcome back through storedProbe, which opens a second World on the same directory and so
// sees what reached the disk, not what is still in memory.
std::string freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vortrel_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

TEST(StartMarker, aStartThatNeverClearedItIsFoundByTheNextAndAClearedOneIsNot) {
    const std::string dir = freshDir("marker");
    {
        StartMarker first(dir);
        EXPECT_FALSE(first.lastStartFailed());
        first.write();
        EXPECT_TRUE(fs::exists(first.path()));
        // ... and the game goes down before its first frame.
    }
    // The first marker was destroyed without clear(), so the file has to outlive its object. A
    // destructor that removed it would make a crashed start look like a good one.
    StartMarker second(dir);
    EXPECT_TRUE(second.lastStartFailed());
    second.write();
    second.clear();
    EXPECT_FALSE(fs::exists(second.path()));
    StartMarker third(dir);
    EXPECT_FALSE(third.lastStartFailed());
    fs::remove_all(dir);
}

TEST(StartMarker, somethingElseInItsPlaceCountsAsAFailedStartAndIsSaidInOneLine) {
    const std::string dir = freshDir("marker_folder");
    // A folder with something inside can be neither opened for writing as a file nor deleted by a
    // plain remove, so this one setup reaches the failure path of write() and of clear().
    fs::create_directories(fs::path(dir) / StartMarker::kFileName / "inside");
    StartMarker m(dir);
    EXPECT_TRUE(m.lastStartFailed());
    // Capture starts after the constructor and lastStartFailed(), so the total of two lines below
    // belongs to write() and clear() alone, one line each.
    vt::LogCapture log;
    m.write();
    m.clear();  // a folder with something in it stays
    EXPECT_EQ(log.count("not written"), 1u);
    EXPECT_EQ(log.count("cannot be removed"), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
    StartMarker none("");
    EXPECT_FALSE(none.lastStartFailed());
    none.write();
    none.clear();
    fs::remove_all(dir);
}

// Renames fail while `broken`: the save file cannot be put in place.
class BreakableIo : public vt::PosixFileIo {
public:
    bool broken = false;
    // Fails the way POSIX rename does, with -1 and errno set, so the caller takes its ordinary
    // error path.
    int rename(const std::string& from, const std::string& to) override {
        if (broken) {
            errno = EIO;
            return -1;
        }
        return PosixFileIo::rename(from, to);
    }
};

// Uses default file access, so a broken BreakableIo does not affect it. The answer -1 means the
// key has not been stored.
int storedProbe(const std::string& dir) {
    vt::World w;
    return w.addService(std::make_unique<vt::Settings>(w, dir)).getInt("SaveNowProbe", -1);
}

TEST(SaveNow, aSaveWaitingToRetryIsWrittenAtOnceAndTheEventsBeforeItToo) {
    const std::string dir = freshDir("save_now");
    // Shared, so the test can still flip `broken` after Settings has been given the object.
    auto io = std::make_shared<BreakableIo>();
    {
        vt::World w;
        auto& settings = w.addService(std::make_unique<vt::Settings>(w, dir, io));
        auto& analytics = w.addService(std::make_unique<vt::Analytics>(w, dir));
        vt::LogCapture log;
        io->broken = true;
        settings.setInt("SaveNowProbe", 7);
        for (int i = 0; i < 12; ++i) w.step(1.0 / 60);  // failures push the next try frames away
        // The disk works again before the last step, so only the retry delay still holds the save
        // back.
        io->broken = false;
        analytics.logEvent("GAME_HOME");
        w.step(1.0 / 60);
        ASSERT_TRUE(settings.dirty()) << "the retry is still some frames off";
        EXPECT_EQ(storedProbe(dir), -1);

        EXPECT_TRUE(saveNow(w, "the window was hidden"));
        EXPECT_FALSE(settings.dirty());
        EXPECT_EQ(storedProbe(dir), 7);
        std::ifstream events(dir + "/analytics.jsonl");
        std::string line;
        ASSERT_TRUE(std::getline(events, line)) << "the event is on disk, not on its way";
        EXPECT_NE(line.find("GAME_HOME"), std::string::npos) << line;
        EXPECT_EQ(log.count("saved at once: the window was hidden"), 1u);

        io->broken = true;
        settings.setInt("SaveNowProbe", 8);
        EXPECT_FALSE(saveNow(w, "the game was asked to quit"));
        EXPECT_EQ(log.count("not saved as the game was asked to quit"), 1u);
        io->broken = false;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace frontend
