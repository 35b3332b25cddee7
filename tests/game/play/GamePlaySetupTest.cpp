// The gameplay controller's set-up and level clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameplayRig.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

namespace keys = game::keys;

using game::TruckGamePlay;
using game::test::GameplayRig;

// The text is a literal "0", then the minutes without padding, then the seconds in two digits. 65
// gives 1 minute and 5 seconds, "01:05", while 600 gives 10 minutes and so "010:00", three digits
// before the colon.
TEST(ClockText, minutesWithoutPaddingAfterALeadingZero) {
    const std::pair<int, const char*> cases[] = {
        {90, "01:30"}, {89, "01:29"}, {65, "01:05"}, {600, "010:00"}, {0, "00:00"},
        {9, "00:09"},  {59, "00:59"}, {60, "01:00"}, {3599, "059:59"}, {3600, "060:00"},
        {-1, "00:00"},  // the tick that runs the clock out
    };
    for (auto [t, text] : cases) EXPECT_EQ(TruckGamePlay::clockText(t), text) << t;
}

// Zero-based indexes as they are stored: the task picks a level, the bus a vehicle.
struct Selection {
    int task, bus;
};

// The cases take the first, a middle and the last entry of the default rig's 20 levels and 11
// vehicles. Each needs a new rig, because set-up removes the levels and vehicles that were not
// chosen.
TEST(SetUp, keepsOnlyTheStoredLevelAndVehicleAndPlacesTheVehicleOnTheStartPoint) {
    for (Selection s : {Selection{0, 0}, Selection{7, 4}, Selection{19, 10}}) {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, s.task);
        rig.settings.set(keys::SelectedBus, s.bus);
        // Only the chosen level gets 75 s while the others keep 90, so the clock text shows whose
        // time was read. It must be set before start(), which copies the times into the levels. 75
        // s is 1 minute 15, hence "01:15" below.
        rig.levelTimes[std::size_t(s.task)] = 75;
        rig.start();
        rig.frames(1);
        TruckGamePlay& c = *rig.controller;
        for (int i = 0; i < rig.levelCount; ++i) {
            // The rig holds its own handles, so a false one here means the object itself is gone.
            // The controller's slot is checked separately on the next line.
            EXPECT_EQ(bool(rig.levels[std::size_t(i)]), i == s.task) << "level " << i;
            EXPECT_EQ(bool(c.TLevels[std::size_t(i)]), i == s.task) << "level slot " << i;
        }
        for (int i = 0; i < rig.vehicleCount; ++i)
            EXPECT_EQ(bool(rig.vehicles[std::size_t(i)]), i == s.bus) << "vehicle " << i;
        ASSERT_TRUE(c.SelectedRickShaw);
        EXPECT_EQ(c.SelectedRickShaw, rig.vehicles[std::size_t(s.bus)]);
        EXPECT_TRUE(c.SelectedRickShaw->activeSelf());
        const vt::Object& start = *rig.startPoints[std::size_t(s.task)];
        const vt::Vec3 at = c.SelectedRickShaw->transform().position();
        // Height is not compared, and x and z get some slack, because the vehicle has a Rigidbody
        // and two frames have run by now. Level 7, for example, starts at x 70 and z -35.
        EXPECT_NEAR(at.x, start.transform().position().x, 0.05f);
        EXPECT_NEAR(at.z, start.transform().position().z, 0.05f);
        EXPECT_LT(vt::Quat::angle(c.SelectedRickShaw->transform().rotation(), start.transform().rotation()), 1.0f);
        EXPECT_EQ(c.CheckPoint, rig.startPoints[std::size_t(s.task)]);
        EXPECT_EQ(c.LevelNo, s.task);
        EXPECT_EQ(c.CarNo, s.bus);
        // Lives grow with the vehicle index: vehicle 0 has 1 life, vehicle 4 has 5 and vehicle 10
        // has 11.
        EXPECT_EQ(c.CarLife, s.bus + 1);
        EXPECT_EQ(rig.text(rig.livesText), std::to_string(s.bus + 1));
        EXPECT_EQ(c.levelPlayTime, 75);
        EXPECT_EQ(c.localLevelPlayTime, 75);
        EXPECT_EQ(rig.text(rig.clock), "01:15");
        // The rig builds these four panels switched on, so finding them hidden is the result of
        // the set-up.
        EXPECT_FALSE(rig.shown(rig.completePanel));
        EXPECT_FALSE(rig.shown(rig.failPanel));
        EXPECT_FALSE(rig.shown(rig.pausePanel));
        EXPECT_FALSE(rig.shown(rig.loading));
        EXPECT_TRUE(rig.shown(rig.rccCanvas));
        EXPECT_FALSE(c.gameStart);
    }
}

TEST(SetUp, theTrimmedLevelsAndVehiclesNeverStart) {
    GameplayRig rig;
    rig.settings.set(keys::SelectedTask, 3);
    rig.settings.set(keys::SelectedBus, 2);
    // The level and vehicle probes come before the controller in scene order and have the
    // default execution order: only the controller's early order keeps the others from starting.
    rig.start();
    // With the frame inside start() this makes three frames, but a probe notes only its first
    // update, so each survivor still has exactly two entries. A probe of a trimmed object that ran
    // even once would add a line.
    rig.frames(2);
    EXPECT_EQ(game::test::StartProbe::journal(),
              (std::vector<std::string>{"Level3.start", "Vehicle2.start", "Level3.update", "Vehicle2.update"}));
}

// One bad stored value for one key, and the index that set-up should fall back to.
struct ClampCase {
    keys::IntKey key;
    int stored;
    int used;
};

// The default rig's last valid indexes are 19 for levels and 10 for vehicles. Values above go to
// the last entry and values below zero to the first.
TEST(SetUp, aStoredSelectionOutsideTheListsIsClampedWithOneLine) {
    const ClampCase cases[] = {
        {keys::SelectedTask, 25, 19},
        {keys::SelectedTask, -1, 0},
        {keys::SelectedBus, 11, 10},
        {keys::SelectedBus, -3, 0},
    };
    for (const ClampCase& k : cases) {
        GameplayRig rig;
        rig.settings.set(k.key, k.stored);
        // The capture has to exist before start(), since the selection is checked and logged while
        // the controller wakes.
        vt::LogCapture log;
        rig.start();
        EXPECT_EQ(log.count("stored \"" + std::string(k.key.name) + "\""), 1u) << k.key.name << " " << k.stored;
        // The corrected index is also written back to the settings, so later readers of the key
        // get a usable value.
        EXPECT_EQ(rig.settings.get(k.key), k.used);
        const int level = rig.controller->LevelNo, vehicle = rig.controller->CarNo;
        // The key under test decides which field to compare: LevelNo for the task, CarNo for the
        // bus.
        EXPECT_EQ(k.key.name == keys::SelectedTask.name ? level : vehicle, k.used);
        EXPECT_TRUE(rig.controller->SelectedRickShaw);
        EXPECT_TRUE(rig.controller->SelectedLevelInfo);
    }
}

struct HoleCase {
    std::vector<int> holes;  // emptied slots of a five-level list
    int stored;
    int played;
};

TEST(SetUp, anEmptySlotAtTheStoredLevelIsOneErrorLineAndTheNearestLevelIsPlayed) {
    // With slot 2 empty, levels 1 and 3 are equally near and the lower one is played. With 1 and 2
    // empty, level 3 is one step from 2 and level 0 is two, so 3 is played. When all five are
    // empty the stored index stays as it was.
    const HoleCase cases[] = {
        {{2}, 2, 1}, {{0}, 0, 1}, {{4}, 4, 3}, {{1, 2}, 2, 3}, {{0, 1, 3}, 1, 2},
        {{3}, 2, 2},  // a hole elsewhere changes nothing here
        {{0, 1, 2, 3, 4}, 2, 2},
    };
    for (const HoleCase& c : cases) {
        // The 30 s limit is well beyond the 5 s played at the end, so a fail panel there cannot
        // come from the clock running out.
        GameplayRig rig(5, 2, 30);
        rig.settings.set(keys::SelectedTask, c.stored);
        rig.beforeWake = [&](GameplayRig& r) {
            for (int h : c.holes) {
                // Both steps are needed to make a hole: the level object goes from the scene and
                // the controller's slot is emptied, before the controller wakes.
                r.world.destroy(*r.levels[std::size_t(h)]);
                r.controller->TLevels[std::size_t(h)].reset();
            }
        };
        vt::LogCapture log;
        rig.start();
        const bool hole = std::find(c.holes.begin(), c.holes.end(), c.stored) != c.holes.end();
        const int played = c.played;
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        EXPECT_EQ(log.count("TLevels[" + std::to_string(c.stored) + "] is empty"), hole ? 1u : 0u);
        // Counting every line shows that the hole causes no follow-up messages. The first captured
        // line is printed if the count is off.
        EXPECT_EQ(log.lines().size(), hole ? 1u : 0u) << (log.lines().empty() ? "" : log.lines()[0]);
        // The fallback of -1 keeps a missing stored value from passing as level 0.
        EXPECT_EQ(rig.settings.get(keys::SelectedTask, -1), played);
        EXPECT_EQ(rig.controller->LevelNo, played);
        if (c.holes.size() == 5) continue;  // no level at all: the line is all there is
        ASSERT_TRUE(rig.controller->SelectedLevelInfo);
        EXPECT_TRUE(rig.shown(rig.levels[std::size_t(played)]));
        EXPECT_EQ(rig.text(rig.clock), "00:30");
        // This scene has no countdown, so the test sets the flag that lets the level run.
        rig.controller->gameStart = true;
        rig.seconds(5);
        EXPECT_FALSE(rig.shown(rig.failPanel));  // the level plays instead of failing at once
    }
}

// 19 and 10 are the last valid indexes, so this catches a range check that is off by one.
TEST(SetUp, inRangeSelectionsLogNothingAboutTheSave) {
    GameplayRig rig;
    rig.settings.set(keys::SelectedTask, 19);
    rig.settings.set(keys::SelectedBus, 10);
    vt::LogCapture log;
    rig.start();
    EXPECT_EQ(log.count("stored \""), 0u);
}

TEST(SetUp, aChosenVehicleWithoutControllerOrBodyIsOneLineEachAndStillPlaced) {
    GameplayRig rig(2, 2);
    rig.settings.set(keys::SelectedBus, 1);
    rig.beforeWake = [](GameplayRig& r) {
        vt::Object& bare = r.addRoot("Bare");
        bare.setTag("Player");
        // The slot now points to an object with neither component. It was made with addRoot, so it
        // wakes together with the rest of the scene.
        r.controller->RickShaws[1] = bare.handle();
    };
    vt::LogCapture log;
    rig.start();
    EXPECT_EQ(log.count("/Bare has no VehicleController"), 1u);
    EXPECT_EQ(log.count("/Bare has no Rigidbody"), 1u);
    ASSERT_TRUE(rig.controller->SelectedRickShaw);
    EXPECT_EQ(rig.controller->SelectedRickShaw->name(), "Bare");
    EXPECT_NEAR(rig.controller->SelectedRickShaw->transform().position().x, rig.startPoints[0]->transform().position().x,
                1e-4f);
}

// The cap is the stored volume minus 0.4 and does not go below 0: 0.9 gives 0.5, while 0.3 would
// give -0.1 and ends at 0. A -1 in the table means nothing is stored, and the cap is then 0.1, as
// for a volume of 0.5.
TEST(SetUp, theEngineVolumeCapIsTheMasterVolumeLessPointFour) {
    const std::pair<float, float> cases[] = {{-1, 0.1f}, {0.3f, 0.0f}, {1.0f, 0.6f}, {0.9f, 0.5f}};
    for (auto [stored, cap] : cases) {
        GameplayRig rig;
        if (stored >= 0) rig.settings.set(keys::MasterVolume, stored);
        rig.start();
        EXPECT_NEAR(rig.controller->MasterVolume, cap, 1e-6f);
        auto* vc = rig.controller->SelectedRickShaw->getComponent<vt::VehicleController>();
        ASSERT_NE(vc, nullptr);
        EXPECT_NEAR(vc->engineSoundVolumeCap, cap, 1e-6f);
    }
}

// An absent value counts as "Dpad". The match is exact, so "dpad" and unknown words such as
// "Wheel" end in mode 2, the same as "Steer".
TEST(SetUp, theStoredControlTypePicksTheMobileControlMode) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 0}, {"Dpad", 0}, {"Gyro", 1}, {"Steer", 2}, {"dpad", 2}, {"", 2}, {"Wheel", 2},
    };
    for (auto [stored, mode] : cases) {
        GameplayRig rig;
        if (stored) rig.settings.set(keys::ControlType, stored);
        // The mode is static and outlives each rig. Setting it to -1, which no case expects, keeps
        // a value left by the case before from passing.
        vt::VehicleController::mobileControlMode = -1;
        rig.start();
        EXPECT_EQ(vt::VehicleController::mobileControlMode, mode) << (stored ? stored : "(absent)");
    }
}

// Levels 0 to 15 cycle through the three skies by index modulo 3, so level 15 gets Sky1. From 16
// on, the scene's own sky stays.
TEST(SetUp, theSkyFollowsTheLevelIndex) {
    const char* expected[20] = {"Sky1", "Sky2", "Sky3", "Sky1", "Sky2", "Sky3", "Sky1", "Sky2", "Sky3", "Sky1",
                                "Sky2", "Sky3", "Sky1", "Sky2", "Sky3", "Sky1", "SceneSky", "SceneSky",
                                "SceneSky", "SceneSky"};
    for (int level = 0; level < 20; ++level) {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, level);
        rig.start();
        EXPECT_EQ(rig.world.service<vt::RenderSettings>().sky().name, expected[level]) << "level " << level;
    }
}

// ---- the level clock ---------------------------------------------------------------------------

TEST(LevelClock, holdsUntilTheLevelRunsThenTicksOnTheFirstFrameAfter) {
    GameplayRig rig(3, 2, 90);
    rig.start();
    EXPECT_EQ(rig.text(rig.clock), "01:30");
    rig.seconds(5);
    EXPECT_EQ(rig.text(rig.clock), "01:30");  // the countdown has not said Go
    EXPECT_EQ(rig.controller->totalPlayTime, 0);

    rig.controller->gameStart = true;
    // The first tick comes on the very first running frame, not a second later.
    rig.frames(1);
    EXPECT_EQ(rig.text(rig.clock), "01:29");
    EXPECT_EQ(rig.controller->localLevelPlayTime, 89);
    EXPECT_EQ(rig.controller->totalPlayTime, 1);
    // Later ticks come on the first frame after each further second.
    rig.frames(60);
    EXPECT_EQ(rig.text(rig.clock), "01:29");
    // Sixty frames of 1/60 s make up the second, and the tick falls on frame 61.
    rig.frames(1);
    EXPECT_EQ(rig.text(rig.clock), "01:28");
}

// A limit of 5 takes six ticks, from 5 down to -1, and the level fails on the one that goes below
// zero. The total play time is therefore 6, one more than the limit.
TEST(LevelClock, runsOutAfterTimeLimitPlusOneTicksShowingZeroAndFails) {
    GameplayRig rig(3, 2, 5);
    rig.settings.set(keys::SelectedTask, 2);
    rig.settings.set(keys::BusTotalCoins, 340);
    rig.start();
    rig.controller->gameStart = true;
    rig.controller->CoinUpdate(9);
    std::vector<std::string> shown{rig.text(rig.clock)};
    // The loop gives up after 8 s, so a clock that never runs out fails the checks instead of
    // hanging the test.
    for (int i = 0; i < 60 * 8 && !rig.shown(rig.failPanel); ++i) {
        rig.frames(1);
        // Only changes are recorded. The last tick, from 0 to -1, shows "00:00" again and adds no
        // entry.
        if (shown.back() != rig.text(rig.clock)) shown.push_back(rig.text(rig.clock));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:05", "00:04", "00:03", "00:02", "00:01", "00:00"}));
    ASSERT_TRUE(rig.shown(rig.failPanel));
    EXPECT_EQ(rig.controller->totalPlayTime, 6);
    EXPECT_EQ(rig.controller->localLevelPlayTime, -1);
    EXPECT_EQ(rig.text(rig.clock), "00:00");
    EXPECT_FALSE(rig.controller->gameStart);
    // The panel shows the level counted from one, while the analytics event below carries the
    // stored index 2.
    EXPECT_EQ(rig.text(rig.failedLevel), "3");
    EXPECT_EQ(rig.text(rig.failedTime), "00:06");
    // The scratch values hold the last clock text built: the failure panel's, not the HUD's.
    EXPECT_EQ(rig.controller->minuts, 0);
    EXPECT_EQ(rig.controller->seconds, 6);
    EXPECT_EQ(rig.text(rig.failedTotal), "340");
    EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 340);  // the level's coins are lost
    EXPECT_FALSE(rig.shown(rig.banner));
    EXPECT_EQ(rig.events(), std::vector<std::string>{"GAME_FAIL_LEVEL_2"});
    rig.seconds(3);  // a failed level's clock stays where it stopped
    EXPECT_EQ(rig.controller->totalPlayTime, 6);
}

}  // namespace
