// What a level's start and end tell the analytics log, so a report can build the level funnel:
// the start with the level's limit, each end with the clock's time used and that limit.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameplayRig.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/services/AnalyticsRecorder.hpp"

namespace {

namespace keys = game::keys;
using game::test::GameplayRig;
using Values = vt::AnalyticsValues;

const vt::AnalyticsEvent* find(const GameplayRig& rig, const std::string& name) {
    const auto& events = rig.recorder->events();
    const auto it = std::find_if(events.begin(), events.end(), [&](const vt::AnalyticsEvent& e) { return e.name == name; });
    return it == events.end() ? nullptr : &*it;
}

TEST(LevelReportEvents, theStartNamesModeAndLevelOnTheEngineChannelWithTheLimit) {
    GameplayRig rig(4, 2, 75);
    rig.settings.set(keys::SelectedTask, 2);
    rig.settings.set(keys::Mode, "Carrer");
    rig.start();
    const vt::AnalyticsEvent* start = find(rig, "LevelStarted_Carrer_Level_2");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->channel, vt::AnalyticsChannel::Engine);
    EXPECT_EQ(start->values, (Values{{"timeLimit", 75}}));
    // The app channel's own list is what it was: the panels' events only.
    EXPECT_TRUE(rig.events().empty());
}

struct EndCase {
    const char* what;
    const char* message;
    const char* event;
};

TEST(LevelReportEvents, bothEndsCarryTheTimeUsedAndTheLimit) {
    for (const EndCase& c : {EndCase{"completed", "FinalGameComplete", "GAME_COMPLETE_LEVEL_1"},
                             EndCase{"failed", "GameOver", "GAME_FAIL_LEVEL_1"}}) {
        GameplayRig rig(3, 2, 90);
        rig.settings.set(keys::SelectedTask, 1);
        rig.start();
        rig.controller->gameStart = true;
        rig.seconds(12.5);
        const int used = rig.controller->totalPlayTime;
        ASSERT_GE(used, 10) << c.what;
        rig.world.sendMessage(*rig.controllerObject, c.message);
        const vt::AnalyticsEvent* end = find(rig, c.event);
        ASSERT_NE(end, nullptr) << c.what;
        EXPECT_EQ(end->channel, vt::AnalyticsChannel::App) << c.what;
        EXPECT_EQ(end->values, (Values{{"timeUsed", used}, {"timeLimit", 90}})) << c.what;
    }
}

}  // namespace
