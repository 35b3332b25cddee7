// What the privacy choices do to a whole run of the program: the first-start screen of a fresh
// save, the events written to analytics.jsonl and the ads placements that come up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"

namespace vt::reliability {
namespace {

namespace keys = game::keys;

constexpr const char* kConsent = "/Canvas/ConsentPanel/Window/";
// Past the menu's splash: the exit dialog opened and closed, which logs GAME_QUIT_NO; the main
// panel and the dialog each carry an ad placement.
constexpr const char* kMenuVisit = "11 press /Canvas/MainPanel/Back\n12 press /Canvas/ExitDialog/Window/Close\n";

struct MenuRun {
    int exitCode = -1;
    std::vector<std::string> log;        // every line the run logged
    std::vector<std::string> events;     // analytics.jsonl's event names
    bool eventLog = false;               // whether analytics.jsonl exists
    nlohmann::json stored;               // settings.json
    std::size_t count(const std::string& fragment) const {
        std::size_t n = 0;
        for (const auto& l : log) n += l.find(fragment) != std::string::npos;
        return n;
    }
};

MenuRun runMenu(const ScratchDir& dir, const std::string& data, const std::string& script,
                frontend::ConsentFlag consent, bool analytics = false, bool ads = false) {
    const std::string scriptFile = dir.file(data + ".script");
    dir.write(data + ".script", script);
    frontend::Options o;
    o.headless = true;
    o.dataDir = dir.file(data);
    o.scene = "MainMenuVortrel";
    o.frames = 13 * 60;
    o.inputFile = scriptFile;
    o.consent = consent;
    o.consentAnalytics = analytics;
    o.consentAds = ads;
    MenuRun r;
    {
        std::vector<std::string> lines;
        auto previous = Log::setSink([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
        r.exitCode = playInProcess(o).exitCode;
        Log::setSink(std::move(previous));
        r.log = std::move(lines);
    }
    const std::string events = o.dataDir + "/analytics.jsonl";
    r.eventLog = std::filesystem::exists(events);
    for (const auto& line : readLines(events)) r.events.push_back(nlohmann::json::parse(line).value("name", ""));
    std::ifstream in(o.dataDir + "/settings.json");
    r.stored = nlohmann::json::parse(in, nullptr, false);
    return r;
}

// -100 when the save holds no whole number under that key.
int storedInt(const nlohmann::json& settings, std::string_view key) {
    const auto e = settings.is_object() ? settings.value("entries", nlohmann::json::object()) : nlohmann::json::object();
    const auto v = e.value(std::string(key), nlohmann::json::object());
    return v.value("type", "") == "int" ? v.value("value", -100) : -100;
}

TEST(ConsentRun, aFreshSaveAsksOnceAndTheAnswerHoldsOnTheNextStart) {
    ScratchDir dir("consent_first_start");
    const std::string answer = std::string("1 press ") + kConsent + "AnalyticsNo\n1.2 press " + kConsent +
                               "AdsNo\n1.4 press " + kConsent + "Confirm\n" + kMenuVisit;
    const MenuRun first = runMenu(dir, "data", answer, frontend::ConsentFlag::Ask);
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.count("no active, interactable button"), 0u) << "the screen was there to answer";
    EXPECT_EQ(storedInt(first.stored, keys::ConsentAnalytics.name), 0) << first.stored.dump();
    EXPECT_EQ(storedInt(first.stored, keys::ConsentAds.name), 0);
    EXPECT_FALSE(first.eventLog) << "analytics off: no analytics.jsonl at all";
    EXPECT_EQ(first.count("banner shown"), 0u) << "ads off: no placement shows";

    // The next start goes straight to the menu: the screen's buttons are not there to press.
    const MenuRun next = runMenu(dir, "data", std::string("1 press ") + kConsent + "AnalyticsYes\n" + kMenuVisit,
                                 frontend::ConsentFlag::Ask);
    ASSERT_EQ(next.exitCode, 0);
    EXPECT_EQ(next.count("no active, interactable button at /Canvas/ConsentPanel"), 1u);
    EXPECT_EQ(storedInt(next.stored, keys::ConsentAnalytics.name), 0);
    EXPECT_FALSE(next.eventLog);
}

TEST(ConsentRun, unansweredNothingIsRecordedShownOrStored) {
    ScratchDir dir("consent_unanswered");
    const MenuRun r = runMenu(dir, "data", kMenuVisit, frontend::ConsentFlag::Ask);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.eventLog);
    EXPECT_EQ(r.count("banner shown"), 0u);
    EXPECT_EQ(storedInt(r.stored, keys::ConsentAnalytics.name), -100) << "no answer is made up";
    EXPECT_EQ(storedInt(r.stored, keys::ConsentAds.name), -100);
}

TEST(ConsentRun, theKeyboardAloneAnswersItAndEscapeDoesNotSkipIt) {
    ScratchDir dir("consent_keyboard");
    // The focus starts inside the screen, on the first YES; CONTINUE is the row below the ads.
    const MenuRun r = runMenu(dir, "data",
                              "0.5 nav cancel\n1 nav submit\n1.5 nav down\n2 nav right\n2.2 nav submit\n"
                              "2.5 nav down\n3 nav submit\n",
                              frontend::ConsentFlag::Ask);
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(storedInt(r.stored, keys::ConsentAnalytics.name), 1) << r.stored.dump();
    EXPECT_EQ(storedInt(r.stored, keys::ConsentAds.name), 0);
}

TEST(ConsentRun, aChoiceOnTheCommandLineDecidesEventsAndAdsAndIsNotStored) {
    struct Case {
        const char* what;
        frontend::ConsentFlag flag;
        bool analytics, ads;
        bool eventWritten, bannerShown;
    };
    const Case cases[] = {
        {"both yes", frontend::ConsentFlag::Given, true, true, true, true},
        {"analytics yes, ads no", frontend::ConsentFlag::Given, true, false, true, false},
        {"analytics no, ads yes", frontend::ConsentFlag::Given, false, true, false, true},
        {"both no", frontend::ConsentFlag::Given, false, false, false, false},
        // Headless with no flag records and shows, so the suite's runs still check both.
        {"no flag", frontend::ConsentFlag::Default, false, false, true, true},
    };
    ScratchDir dir("consent_flag");
    int n = 0;
    for (const Case& c : cases) {
        const MenuRun r = runMenu(dir, "data" + std::to_string(n++), kMenuVisit, c.flag, c.analytics, c.ads);
        ASSERT_EQ(r.exitCode, 0) << c.what;
        EXPECT_EQ(r.eventLog, c.eventWritten) << c.what;
        EXPECT_EQ(r.events, c.eventWritten ? std::vector<std::string>{"GAME_QUIT_NO"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(r.count("banner shown") > 0, c.bannerShown) << c.what;
        EXPECT_EQ(storedInt(r.stored, keys::ConsentAnalytics.name), -100) << c.what;
        EXPECT_EQ(storedInt(r.stored, keys::ConsentAds.name), -100) << c.what;
    }
}

}  // namespace
}  // namespace vt::reliability
