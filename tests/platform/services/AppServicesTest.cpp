/*
 * Exercises the application services that depend on the machine or on content: quit and frame-rate
 * requests, the local date as text, and build settings read from JSON. Dates are computed under a
 * TZ variable that the test changes for the whole process and puts back. The settings tests point
 * the content root at a temporary folder, and the last test resets it to read the game's own file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "../settings/TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/LinkPolicy.hpp"

namespace vt::test {
namespace {

using Lines = std::vector<std::string>;

TEST(AppServices, quitAndTheTargetFrameRateAreLoggedOncePerChange) {
    World world;
    AppServices app(world, BuildSettings{});
    LogCapture log;
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(app.targetFrameRate(), -1);
    // A repeat of the current rate or of quit logs nothing, and 0 turns into -1, the value a new
    // AppServices starts with.
    app.setTargetFrameRate(600);
    app.setTargetFrameRate(600);
    app.setTargetFrameRate(0);  // back to the front end's pace
    app.quit();
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.targetFrameRate(), -1);
    EXPECT_EQ(log.lines(), (Lines{"Application.targetFrameRate = 600", "Application.targetFrameRate = -1",
                                  "Application.Quit"}));
}

TEST(AppServices, todaysDateIsTheLocalDateAtMidnight) {
    const char* old = std::getenv("TZ");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string saved = old ? old : "";
    struct Case {
        const char* tz;
        std::time_t when;
        const char* text;
    };
    // POSIX zone strings count hours west of UTC: EST5 turns 03:00 on the 24th into 22:00 on the
    // 23rd, and JST-9 turns 20:00 on the 22nd into 05:00 on the 23rd.
    const Case cases[] = {
        {"UTC0", 1797984000, "12/23/2026 00:00:00"},       // 2026-12-23 00:00 UTC
        {"UTC0", 1798070399, "12/23/2026 00:00:00"},       // 23:59:59 the same day
        {"EST5", 1798081200, "12/23/2026 00:00:00"},       // 03:00 UTC on the 24th is still the 23rd in New York
        {"JST-9", 1797969600, "12/23/2026 00:00:00"},      // 20:00 UTC on the 22nd is the 23rd in Tokyo
        {"UTC0", 1709164800, "02/29/2024 00:00:00"},       // a leap day
        {"UTC0", 0, "01/01/1970 00:00:00"},
    };
    for (const Case& c : cases) {
        setenv("TZ", c.tz, 1);
        // The C library rereads TZ here; not every local-time conversion does so by itself.
        tzset();
        EXPECT_EQ(AppServices::dateText(c.when), c.text) << c.tz << " " << c.when;
    }
    // Later tests in the process would otherwise run in the last case's zone. A variable that was
    // unset is removed, not set to an empty text.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    const std::string today = AppServices::todayText();
    // The day itself changes, so only the form is checked: ten characters of date and nine of
    // midnight.
    EXPECT_EQ(today.size(), 19u);
    EXPECT_EQ(today.substr(10), " 00:00:00");
}

// A new folder for each test serves as the content root, so load takes plain file names. The root
// is reset before the folder member is destroyed.
class BuildSettingsFile : public ::testing::Test {
protected:
    void SetUp() override { ContentFiles::setRoot(dir.path()); }
    void TearDown() override { ContentFiles::resetRoot(); }
    TempDir dir;
};

TEST_F(BuildSettingsFile, everyKeyIsReadAndEachProblemIsOneLine) {
    writeBytes(dir.file("full.json"), R"({
      // comments are allowed in content files
      "settings": {"appIdentifier": "com.vortrel.game", "developerPage": "https://example.com/dev",
                   "adAppId": "app", "adInterstitialId": "inter", "adVideoId": "video", "adBannerId": "banner",
                   "adMediumBannerId": "medium", "adRewardedId": "rewarded"},
      "scenes": []})");
    {
        LogCapture log;
        const BuildSettings b = BuildSettings::load("full.json");
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(b.appIdentifier, "com.vortrel.game");
        EXPECT_EQ(b.developerPage, "https://example.com/dev");
        EXPECT_EQ(b.ads.app, "app");
        EXPECT_EQ(b.ads.interstitial, "inter");
        EXPECT_EQ(b.ads.video, "video");
        EXPECT_EQ(b.ads.banner, "banner");
        EXPECT_EQ(b.ads.mediumBanner, "medium");
        EXPECT_EQ(b.ads.rewarded, "rewarded");
    }
    struct Case {
        const char* name;
        const char* text;  // no file when null
        Lines starts;      // the start of each line logged
    };
    const Case cases[] = {
        {"no settings object", R"({"scenes": []})", {}},
        {"missing file", nullptr, {"case.json: no build settings: file not found"}},
        {"not JSON", "{", {"case.json: no build settings: not JSON"}},
        {"settings not an object", R"({"settings": []})",
         {"case.json: \"settings\" is not an object; build settings left empty"}},
        {"a value not a text", R"({"settings": {"adBannerId": 5}})", {"case.json: settings.adBannerId: expected a text"}},
        {"an unknown key", R"({"settings": {"adBanerId": "x"}})", {"case.json: settings.adBanerId: unknown build setting"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing-file case writes nothing, so a file left by the case before would be read in
        // its place.
        std::remove(dir.file("case.json").c_str());
        if (c.text) writeBytes(dir.file("case.json"), c.text);
        LogCapture log;
        const BuildSettings b = BuildSettings::load("case.json");
        ASSERT_EQ(log.lines().size(), c.starts.size());
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_EQ(log.lines()[i].rfind(c.starts[i], 0), 0u) << log.lines()[i];
        // Even the cases with a settings object leave these fields empty: a wrong type or an
        // unknown key stores nothing in them.
        EXPECT_TRUE(b.appIdentifier.empty() && b.developerPage.empty() && b.ads.app.empty() && b.ads.banner.empty());
    }
}

TEST_F(BuildSettingsFile, anIdentifierOrPageThatLinksWouldRefuseIsReportedAtLoad) {
    writeBytes(dir.file("bad.json"), R"({"settings": {"appIdentifier": "com.x;rm", "developerPage": "http://example.com"}})");
    LogCapture log;
    const BuildSettings b = BuildSettings::load("bad.json");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("settings.appIdentifier"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("settings.developerPage"), std::string::npos);
    EXPECT_EQ(b.appIdentifier, "com.x;rm");  // kept: the game still shows it, links refuse it
}

TEST(BuildSettingsOfTheGame, theShippedSettingsLoadCleanlyAndTheirLinksAreAllowed) {
    ContentFiles::resetRoot();
    LogCapture log;
    const BuildSettings b = BuildSettings::load();
    // The message is built only when the check fails, so front is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(LinkPolicy::validAppIdentifier(b.appIdentifier));
    EXPECT_TRUE(LinkPolicy::allows(b.developerPage, b.appIdentifier));
    EXPECT_TRUE(LinkPolicy::allows("market://details?id=" + b.appIdentifier, b.appIdentifier));
}

}  // namespace
}  // namespace vt::test
