// The recorder, the SDK start-up check and the engine's custom events.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/services/Constant.hpp"
#include "game/services/FireBaseInitlizer.hpp"
#include "game/services/FirebaseCallScript.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AnalyticsRecorder.hpp"

namespace {

using game::Constant;
using game::FirebaseCallScript;
using Names = std::vector<std::string>;

// The members are built in order: the service needs the world, and the recorder is fetched from
// the service. The recorder pointer is dereferenced at once, so the service must have one by then.
struct AnalyticsRig {
    vt::World world;
    vt::Analytics& analytics = world.addService(std::make_unique<vt::Analytics>(world));
    vt::AnalyticsRecorder& recorder = *analytics.recorder();
    // Event names are read per channel, so a test can show both that an event went out and that it
    // did not take the other route.
    Names app() const { return recorder.names(vt::AnalyticsChannel::App); }
    Names engine() const { return recorder.names(vt::AnalyticsChannel::Engine); }
};

TEST(Recorder, theLatestRecorderCreatedIsTheInstance) {
    AnalyticsRig rig;
    EXPECT_FALSE(FirebaseCallScript::instance);
    auto& first = rig.world.createObject("A").addComponent<FirebaseCallScript>();
    EXPECT_EQ(FirebaseCallScript::instance.get(), &first);
    auto& second = rig.world.createObject("B").addComponent<FirebaseCallScript>();
    EXPECT_EQ(FirebaseCallScript::instance.get(), &second);
    // Only the second recorder goes; the first is still alive. The instance does not fall back to
    // it but reads as empty.
    rig.world.destroy(second.object());
    rig.world.step(1.0 / 60);
    EXPECT_FALSE(FirebaseCallScript::instance);  // a gone recorder is no recorder
}

// Sends all names through one recorder and compares the whole list at the end, so a lost, doubled
// or reordered event fails as well as a wrong name.
TEST(Recorder, spacesBecomeUnderscoresAndNothingElseChanges) {
    AnalyticsRig rig;
    auto& recorder = rig.world.createObject("Recorder").addComponent<FirebaseCallScript>();
    const std::pair<const char*, const char*> cases[] = {
        {"A B C", "A_B_C"},
        {"GAME_COMPLETE_LEVEL_0", "GAME_COMPLETE_LEVEL_0"},
        {"  two  spaces ", "__two__spaces_"},
        {"Mixed Case-and.dots", "Mixed_Case-and.dots"},
    };
    // Grows alongside the calls, so the expected order is the sending order.
    Names expected;
    for (auto [given, sent] : cases) {
        recorder.FirebaseAnalytic(given);
        expected.push_back(sent);
    }
    EXPECT_EQ(rig.app(), expected);
    EXPECT_TRUE(rig.engine().empty());
}

TEST(Recorder, anEmptyNameIsOneLogLineAndTheCallerGoesOn) {
    AnalyticsRig rig;
    auto& recorder = rig.world.createObject("Recorder").addComponent<FirebaseCallScript>();
    vt::LogCapture log;
    recorder.FirebaseAnalytic("");
    recorder.FirebaseAnalytic("after");
    // One line for both calls: the empty name writes it and the valid name after it adds none.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(rig.app(), Names{"after"});
}

// Runs each status in a world of its own, so an answer or log line from one case cannot count for
// the next.
TEST(StartUpCheck, onlyAMissingDependencyWritesTheErrorLine) {
    const std::pair<vt::DependencyStatus, bool> cases[] = {
        {vt::DependencyStatus::Available, false},
        {vt::DependencyStatus::UnavailableMissing, true},
        {vt::DependencyStatus::UnavailableOther, true},
    };
    for (auto [status, reported] : cases) {
        AnalyticsRig rig;
        // Has to be set before the first frame, since the initializer asks for the status when it
        // starts.
        rig.recorder.setDependencyStatus(status);
        auto& recorder = rig.world.createObject("Boot").addComponent<FirebaseCallScript>();
        rig.world.createObject("Init").addComponent<game::FireBaseInitlizer>();
        vt::LogCapture log;
        rig.world.step(1.0 / 60);  // start asks
        // The answer comes from a worker thread: wait (in real time) until a check asked
        // after it has been answered too.
        bool answered = false;
        rig.analytics.checkDependencies([&](vt::DependencyStatus) { answered = true; });
        // Sleeping gives the worker real time and stepping gives the world frames. The limit of
        // 10000 rounds turns an answer that never comes into a failed assertion below instead of a
        // hang.
        for (int i = 0; i < 10000 && !answered; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rig.world.step(1.0 / 60);
        }
        // Ends early once the line is there. Where no line is expected all 20 rounds run, which
        // gives a wrong one time to appear.
        for (int i = 0; i < 20 && log.count("Could not resolve") == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            rig.world.step(1.0 / 60);
        }
        ASSERT_TRUE(answered);
        const std::string line =
            "Could not resolve all Firebase dependencies: " + std::string(vt::dependencyStatusName(status));
        // The line ends in the status name, so the two unavailable cases each have to report their
        // own status.
        EXPECT_EQ(log.count(line), reported ? 1u : 0u) << line;
        // Events go out whatever the check said.
        recorder.FirebaseAnalytic("GAME_PAUSE_LEVEL_0");
        EXPECT_EQ(rig.app(), Names{"GAME_PAUSE_LEVEL_0"});
    }
}

// The engine events keep their spaces, unlike the recorder's: "Item_Bus 3_Price1500" goes out as
// composed. The pieces differ between events too, with "Level_0" for a start but "Level_Number_19"
// for a failure, so each form is spelled out.
TEST(CustomEvents, eachOperationSendsItsComposedName) {
    AnalyticsRig rig;
    vt::World& w = rig.world;
    Constant::LogEvent(w, "Any Message");
    Constant::DesignEvent(w, "design x");
    Constant::OpenShopEventLog(w);
    Constant::MissionOrLevelStartedEventLog(w, "Carrer", 0);
    Constant::MissionOrLevelFailEventLog(w, "Free", 19);
    Constant::MissionOrLevelCompletedEventLog(w, "Carrer", 7);
    Constant::ItemPurchaseEventLog(w, "Bus 3", 1500);
    EXPECT_EQ(rig.engine(), (Names{"Any Message", "design x", "OpenShop", "LevelStarted_Carrer_Level_0",
                                   "LevelFail_Free_Level_Number_19", "LevelComplete_Carrer_Level_7",
                                   "Item_Bus 3_Price1500"}));
    EXPECT_TRUE(rig.app().empty());
}

TEST(CustomEvents, aDesignLogSendsNothingAndWritesOneLine) {
    AnalyticsRig rig;
    vt::LogCapture log;
    // Takes no world, unlike the sending operations above; its only result is the log line.
    Constant::LogDesignEvent("banner shown");
    EXPECT_EQ(log.lines(), Names{"event Is:: banner shown"});
    EXPECT_TRUE(rig.recorder.events().empty());
}

}  // namespace
