// The vortrel program in a window under Xvfb: a start after one that never drew its first frame
// plays safe and says so, and the progress is on disk as soon as the window is hidden.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ProbeRun.hpp"
#include "frontend/StartMarker.hpp"
#include "game/services/StoredKeys.hpp"

namespace frontend::test {
namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;

class DesktopStart : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests below need no check of
        // their own.
        if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
};

// SDL's dummy driver opens without sound hardware and plays nothing, so the runs can report an
// open sound device on a machine that has none.
const std::vector<std::pair<std::string, std::string>> kDummySound = {{"SDL_AUDIODRIVER", "dummy"}};

// The notice bar across the top: dark red under white text.
bool noticeAtTop(const std::string& shot) {
    Png png;
    if (!readPng(shot, png)) return false;
    int red = 0;
    // Samples one pixel in eight along row 6. At a width of 1280 that is 160 samples, and more
    // than 120 must be dark red, which leaves room for the white text.
    for (int x = 0; x < png.width; x += 8) {
        const std::uint8_t* p = png.at(x, 6);
        red += p[0] > 80 && p[1] < 40 && p[2] < 40;
    }
    return red > png.width / 8 * 3 / 4;
}

TEST_F(DesktopStart, aStartAfterOneThatNeverFinishedIsSafeSaysSoOnceAndClearsTheMarker) {
    const std::string dir = scratchDir("safe_start");
    const std::string marker = dir + "/" + StartMarker::kFileName;
    // The test writes the marker itself, so the run below finds what an unfinished start leaves
    // behind.
    std::ofstream(marker) << "pid 1\n";  // the start before went down
    const std::string shot = dir + "/safe.png";
    const ProbeResult safe = runGame({"--data-dir", dir, "--fullscreen", "--scene", "Boot", "--frames", "20",
                                      "--screenshot", shot}, kDummySound);
    ASSERT_EQ(safe.exitCode, 0) << safe.output;
    EXPECT_NE(safe.output.find("the last start did not finish: this one uses safe settings"), std::string::npos)
        << safe.output;
    EXPECT_NE(safe.output.find("windowed, quality at most Very Low, sound device off"), std::string::npos)
        << "asked for full screen, with a sound device there: " << safe.output;
    EXPECT_TRUE(noticeAtTop(shot)) << "the player is told on screen";
    EXPECT_FALSE(fs::exists(marker)) << "its first frame was drawn";

    const std::string next = dir + "/next.png";
    // Same directory and same options as before: what differs is that the first run has removed
    // the marker, so full screen and sound must come back.
    const ProbeResult normal = runGame({"--data-dir", dir, "--fullscreen", "--scene", "Boot", "--frames", "20",
                                        "--screenshot", next}, kDummySound);
    ASSERT_EQ(normal.exitCode, 0) << normal.output;
    EXPECT_EQ(normal.output.find("did not finish"), std::string::npos) << normal.output;
    EXPECT_NE(normal.output.find("fullscreen, quality at most Ultra, sound device open"), std::string::npos)
        << normal.output;
    EXPECT_FALSE(noticeAtTop(next)) << "said once, not on every start";
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(DesktopStart, aStartThatFailsBeforeItsFirstSceneLeavesTheMarkerForTheNext) {
    const std::string dir = scratchDir("failed_start");
    const ProbeResult failed = runGame({"--data-dir", dir, "--scene", "NoSuchScene", "--frames", "5"}, kDummySound);
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    // Nothing in this test writes the marker, so it must come from the failed run itself. The next
    // run has to use the same directory to find it.
    EXPECT_TRUE(fs::exists(dir + "/" + StartMarker::kFileName)) << failed.output;
    const ProbeResult next = runGame({"--data-dir", dir, "--scene", "Boot", "--frames", "5"}, kDummySound);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("this one uses safe settings"), std::string::npos) << next.output;
}

// Gives -100 when the file can't be read or parsed, or when the key or its value is absent. The
// stored answers checked here are 0 and 1, so a missing entry can't be taken for one of them.
int storedInt(const std::string& settingsFile, std::string_view key) {
    std::ifstream in(settingsFile);
    // The last argument turns exceptions off: bad input gives a discarded value, which the
    // is_object test below catches.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("entries") || !j["entries"].contains(std::string(key))) return -100;
    return j["entries"][std::string(key)].value("value", -100);
}

TEST_F(DesktopStart, hidingTheWindowSavesAtOnceWhileTheGameRuns) {
    const std::string dir = scratchDir("hide_saves");
    const std::string script = dir + "/hide.script";
    // The consent screen answered by the script: two stored values change; then the window goes.
    std::ofstream(script) << "0.5 press /Canvas/ConsentPanel/Window/AnalyticsYes\n"
                             "0.6 press /Canvas/ConsentPanel/Window/AdsNo\n"
                             "0.7 press /Canvas/ConsentPanel/Window/Confirm\n"
                             "1.5 window hide\n";
    LiveGame game({"--data-dir", dir + "/data", "--scene", "MainMenuVortrel", "--input", script}, kDummySound);
    // The game saves in its own process, so the test waits for this log line before it opens the
    // settings file.
    ASSERT_TRUE(game.waitFor("saved at once: the window was hidden", 60)) << game.output();
    // A game that is still running shows that the save did not come from the way out.
    ASSERT_TRUE(game.running()) << "the game is still there: " << game.output();
    const std::string settings = dir + "/data/settings.json";
    // The script pressed AnalyticsYes and AdsNo, so 1 and 0 are expected.
    EXPECT_EQ(storedInt(settings, keys::ConsentAnalytics.name), 1);
    EXPECT_EQ(storedInt(settings, keys::ConsentAds.name), 0);
    game.kill();  // as a desktop may end a hidden game, with no chance to save on the way out
    // Read again after the kill, to show that the saved answer outlives the process.
    EXPECT_EQ(storedInt(settings, keys::ConsentAnalytics.name), 1);
}

}  // namespace
}  // namespace frontend::test
