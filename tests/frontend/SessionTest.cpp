// The session's hold on the data folder: one game at a time, and never the player's own folder
// by accident.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ProbeRun.hpp"
#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "platform/core/Log.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend::test {
namespace {

namespace fs = std::filesystem;

// Runs sessions on one scratch folder to show who holds it: the first takes it, a second is
// refused with a message naming the folder and saves nothing, and once the first is gone the
// folder opens again with its settings intact. The other test passes argument lists to
// parseOptions, where an empty folder name must be an error. bytesOf reads a whole file in binary,
// so two states of the settings file can be compared byte for byte.
std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SessionDataFolder, aSecondGameOnTheSameFolderSaysWhichFolderIsInUseAndLeavesItAlone) {
    Options o;
    o.dataDir = scratchDir("session_lock");
    o.level = 0;
    o.vehicle = 0;
    o.maxSeconds = 1;
    const std::string line = "the data folder " + o.dataDir + " is in use by another running game";
    {
        // The block ends this session's life before the last one below is built; the folder stays
        // held as long as it exists.
        Session first(o);
        ASSERT_TRUE(first.dataDirRefused().empty()) << first.dataDirRefused();
        auto& settings = first.world().service<vt::Settings>();
        settings.setInt("SessionProbe", 1234);
        ASSERT_TRUE(settings.flush());
        // Read after the flush, so these bytes already hold 1234 and any later write by another
        // session would show as a difference.
        const std::string saved = bytesOf(settings.filePath());

        {
            vt::LogCapture log;
            Session second(o);
            EXPECT_EQ(second.dataDirRefused(), line);
            EXPECT_EQ(log.count(line), 1u);
            // A refused session still has a world with settings, but they are not persistent: the
            // 1 set here must not reach the file even after a flush.
            auto& other = second.world().service<vt::Settings>();
            EXPECT_FALSE(other.persistent());
            other.setInt("SessionProbe", 1);
            other.flush();
        }
        // A headless run says so in one line and fails, without playing.
        vt::LogCapture log;
        std::ostringstream out;
        EXPECT_NE(runHeadless(o, out), 0);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(log.lines(), std::vector<std::string>{line});
        EXPECT_EQ(bytesOf(settings.filePath()), saved);
    }
    Session after(o);
    EXPECT_TRUE(after.dataDirRefused().empty()) << after.dataDirRefused();
    EXPECT_EQ(after.world().service<vt::Settings>().getInt("SessionProbe"), 1234);
}

TEST(SessionDataFolder, anEmptyDataDirIsRefusedNotTakenAsTheUsersFolder) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        const char* error;
    };
    const Case cases[] = {
        {{"--headless", "--data-dir", ""}, false, "--data-dir takes a folder, not an empty string"},
        {{"--data-dir", "", "--headless"}, false, "--data-dir takes a folder, not an empty string"},
        {{"--headless", "--data-dir"}, false, "--data-dir needs a value"},
        {{"--headless", "--data-dir", "saves"}, true, ""},
    };
    for (const Case& c : cases) {
        // Only lists longer than two have an args[2] to print; the list without a value has two
        // entries.
        SCOPED_TRACE(c.args.size() > 2 ? "[" + c.args[2] + "]" : "no value");
        Options o;
        std::string error;
        EXPECT_EQ(parseOptions(c.args, o, error), c.accepted);
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace frontend::test
