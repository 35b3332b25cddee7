// The level's panels and their buttons: next, restart, home, pause and resume, the control and
// quality choices, the coins' pay-out and the respawn.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "GameplayRig.hpp"
#include "game/missions/Timer.hpp"
#include "game/Game.hpp"
#include "game/play/SaveReplayButton.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/SoundController.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

namespace keys = game::keys;

using game::TruckGamePlay;
using game::test::GameplayRig;
using Names = std::vector<std::string>;

TEST(Buttons, nextStoresTheFollowingLevelAndOpensTheCareerPathOfTheMenu) {
    // Pairs of the level played and the index stored afterwards, for the rig's default 20 levels,
    // whose last index is 19.
    const std::pair<int, int> cases[] = {{0, 1}, {7, 8}, {19, 19}};  // the last level stays
    for (auto [level, next] : cases) {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, level);
        rig.settings.set(keys::lockFrom, level);
        rig.start();
        // The completion comes first because it raises the unlock that NextClick then has to leave
        // in the settings.
        rig.controller->FinalGameComplete();
        // Time is slowed by hand so that the check for 1 below proves NextClick restores it.
        rig.world.setTimeScale(0.0001f);
        vt::LogCapture log;
        rig.controller->NextClick();
        EXPECT_EQ(rig.settings.get(keys::SelectedTask, -1), next);
        EXPECT_EQ(rig.settings.get(keys::Restart), 1);
        // Completing level 7 with 7 stored gives 8. Completing level 19 gives 20, one past the
        // last index, although the selected level stays at 19.
        EXPECT_EQ(rig.settings.get(keys::lockFrom), std::min(level + 1, 20));
        EXPECT_EQ(rig.world.time().timeScale, 1.0f);
        EXPECT_TRUE(rig.shown(rig.loading));
        EXPECT_EQ(log.count("Level number is " + std::to_string(next)), 1u);
        // The event carries the index of the level being opened, not of the one just finished.
        EXPECT_EQ(rig.events().back(), "GAME_NEXT_LEVEL_" + std::to_string(next));
        EXPECT_TRUE(rig.scenes.loading());
    }
}

// Moving on from level 2 makes level 3 the next one, well below the stored unlock of 6, which has
// to survive.
TEST(Buttons, nextNeverLowersTheStoredUnlock) {
    GameplayRig rig;
    rig.settings.set(keys::lockFrom, 6);
    rig.settings.set(keys::SelectedTask, 2);
    rig.start();
    rig.controller->NextClick();  // without a completion the field is still 0
    EXPECT_EQ(rig.settings.get(keys::lockFrom), 6);
}

// Each button gets its own rig, because a click leaves a scene load pending and changes the last
// event.
TEST(Buttons, restartAndHomeSendTheirEventAndLoadTheirScene) {
    {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, 4);
        rig.start();
        // Pausing first slows time and opens the panel, so the restart has something to undo: the
        // loaded scene must not begin at the paused time scale.
        rig.controller->PausedClick();
        rig.controller->RestartClick();
        EXPECT_EQ(rig.world.time().timeScale, 1.0f);
        EXPECT_TRUE(rig.shown(rig.loading));
        EXPECT_EQ(rig.events().back(), "GAME_RESTART_LEVEL_4");
        EXPECT_TRUE(rig.scenes.loading());
    }
    {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, 4);
        rig.start();
        rig.controller->HomeClick();
        EXPECT_EQ(rig.events().back(), "GAME_HOME_LEVEL_4");
        EXPECT_TRUE(rig.scenes.loading());
        vt::LogCapture quiet;  // the stand-in scene files are not there
        rig.frames(1);
    }
}

// The pause stores a time scale of 0.0001 rather than 0, plays the button sound and hides the
// banner; resuming reverses the scale, the panel and the banner. Level index 5 needs the six
// levels the rig is given.
TEST(Buttons, pauseSlowsTimeAndResumeGivesItBack) {
    GameplayRig rig(6, 2);
    rig.settings.set(keys::SelectedTask, 5);
    rig.start();
    rig.controller->PausedClick();
    EXPECT_EQ(rig.world.time().timeScale, 0.0001f);
    EXPECT_TRUE(rig.shown(rig.pausePanel));
    EXPECT_FALSE(rig.shown(rig.banner));
    EXPECT_TRUE(rig.sounds->ButtonAudioSource->isPlaying());
    rig.controller->ResumedClick();
    EXPECT_EQ(rig.world.time().timeScale, 1.0f);
    EXPECT_FALSE(rig.shown(rig.pausePanel));
    EXPECT_TRUE(rig.shown(rig.banner));
    EXPECT_EQ(rig.events(), (Names{"GAME_PAUSE_LEVEL_5", "GAME_RESUME_LEVEL_5"}));
}

// The pause panel would open over the completion or failure panel and take the game's time away.
TEST(Buttons, pauseDoesNothingOnceTheLevelIsOver) {
    // Each case is an ending and the seconds to wait after it. The completion chain takes about
    // one second, so 0.2 lands inside it, before the panel opens, and 2 lands after it.
    const std::pair<const char*, double> cases[] = {
        {"FinalGameComplete", 0}, {"GameOver", 0}, {"JeepGameCompleted", 0.2}, {"JeepGameCompleted", 2}};
    for (auto [ending, wait] : cases) {
        GameplayRig rig(3, 2);
        rig.start();
        rig.world.sendMessage(*rig.controllerObject, ending);
        rig.seconds(wait);
        // A snapshot is compared instead of a fixed list, because a completion and a failure leave
        // different events behind.
        const Names before = rig.events();
        vt::LogCapture log;
        rig.controller->PausedClick();
        EXPECT_FALSE(rig.shown(rig.pausePanel)) << ending << " after " << wait;
        EXPECT_EQ(rig.world.time().timeScale, 1.0f) << ending << " after " << wait;
        rig.controller->ResumedClick();
        EXPECT_EQ(rig.events(), before) << ending << " after " << wait;
        EXPECT_EQ(log.count("is already over, PausedClick ignored"), 1u) << ending << " after " << wait;
        EXPECT_EQ(log.count("is already over, ResumedClick ignored"), 1u) << ending << " after " << wait;
        // The two lines counted above must be the only ones, so neither click may log anything
        // else.
        EXPECT_EQ(log.lines().size(), 2u) << ending << " after " << wait;
    }
}

// The order matters: the pause is opened while the level still runs, and the completion follows.
// Being over is thus not enough reason to refuse a resume; with a pause open it must still close
// the panel and give time back, or the game would stay at the slowed scale.
TEST(Buttons, aPauseOpenWhenTheLevelEndsCanStillBeResumed) {
    GameplayRig rig(3, 2);
    rig.start();
    rig.controller->PausedClick();
    rig.controller->FinalGameComplete();
    vt::LogCapture log;
    rig.controller->ResumedClick();
    EXPECT_FALSE(rig.shown(rig.pausePanel));
    EXPECT_EQ(rig.world.time().timeScale, 1.0f);
    EXPECT_EQ(log.count("ignored"), 0u);
}

TEST(Buttons, theControlTypeHandlersResumeAndStoreTheirChoice) {
    // Each row holds the handler, the mode number it sets on the vehicle controller and the string
    // it stores.
    const std::tuple<void (TruckGamePlay::*)(), int, const char*> cases[] = {
        {&TruckGamePlay::TiltControls, 1, "Gyro"},
        {&TruckGamePlay::DPadControls, 0, "Dpad"},
        {&TruckGamePlay::SteerControls, 2, "Steer"},
    };
    for (auto [handler, mode, stored] : cases) {
        GameplayRig rig(2, 1);
        rig.start();
        rig.controller->PausedClick();
        (rig.controller->*handler)();
        // mobileControlMode is static and carries over from one rig to the next. Neighbouring rows
        // expect different modes, so from the second row on a leftover value cannot pass.
        EXPECT_EQ(vt::VehicleController::mobileControlMode, mode);
        EXPECT_EQ(rig.settings.get(keys::ControlType, ""), stored);
        EXPECT_FALSE(rig.shown(rig.pausePanel));
        EXPECT_EQ(rig.world.time().timeScale, 1.0f);
        EXPECT_FALSE(rig.shown(rig.banner));        // no banner comes back
        EXPECT_EQ(rig.events().size(), 1u);          // only the pause event
    }
}

TEST(Buttons, qualityAndCameraHelpFlags) {
    // A missing setting counts as "Simple" and gives level 3, while an unknown string such as "x"
    // falls to level 1, the same as "Fastest".
    const std::pair<const char*, int> cases[] = {{nullptr, 3}, {"Simple", 3}, {"Fast", 2}, {"Fastest", 1}, {"x", 1}};
    for (auto [stored, level] : cases) {
        GameplayRig rig(2, 1);
        if (stored) rig.settings.set(keys::QualitySetting, stored);
        rig.start();
        // No case expects level 5, so a call that changed nothing would be caught.
        rig.world.service<vt::QualitySettings>().setLevel(5);
        rig.controller->SetQualitySetting();
        EXPECT_EQ(rig.world.service<vt::QualitySettings>().level(), level) << (stored ? stored : "(absent)");
    }
    GameplayRig rig(2, 1);
    rig.start();
    // With nothing stored the switch writes 11; with 3 stored it leaves the 3 alone.
    rig.controller->CameraSwitch();
    EXPECT_EQ(rig.settings.get(keys::firsttimeHelp), 11);
    rig.settings.set(keys::firsttimeHelp, 3);
    rig.controller->CameraSwitch();
    EXPECT_EQ(rig.settings.get(keys::firsttimeHelp), 3);
}

// The stored 40 plus the collected 5 and 3 make 48. The panel shows 8 as the level's earnings and
// 48 as the new balance.
TEST(Coins, collectedCoinsShowAndTheSaverPaysThemWithoutBonusOnce) {
    GameplayRig rig(2, 1);
    rig.settings.set(keys::BusTotalCoins, 40);
    rig.start();
    rig.controller->CoinUpdate(5);
    rig.controller->CoinUpdate(3);
    EXPECT_EQ(rig.text(rig.coinsText), "8");
    // Pressed again, and again after more coins: the first press paid, the others pay nothing.
    for (int press = 0; press < 3; ++press) {
        SCOPED_TRACE(press);
        rig.controller->CoinSaver();
        EXPECT_EQ(rig.text(rig.completeCoins), "8");
        EXPECT_EQ(rig.text(rig.completeTotal), "48");
        EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 48);
        // Two more coins arrive after each press, so the second press happens with 10 collected.
        // The texts must still read 8 and 48, which shows the pay-out is fixed by the first press
        // and not worked out again.
        rig.controller->CoinUpdate(2);
    }
}

// One pay-out: the balance before, the coins picked up, then the two numbers the panel must show.
struct PayOutCase {
    bool reward;  // false: the coin saver
    int stored;   // -1: no balance stored yet
    int collected;
    int earned, total;
};

TEST(PayOut, theRewardAndTheSaverAddWhatWasEarnedToTheStoredBalanceAndShowBoth) {
    // The reward adds the time bonus and the saver does not: 7 coins become 207 with the first and
    // stay 7 with the second. Near the top of the int range the total stops at 2147483647, yet the
    // earned figure still shows the full 700 or 500.
    const PayOutCase cases[] = {
        {true, -1, 7, 207, 207},  // finished at once: the 200 bonus
        {true, 30, 0, 200, 230},
        {true, 2147483600, 500, 700, 2147483647},
        {false, -1, 7, 7, 7},
        {false, 30, 0, 0, 30},
        {false, 2147483600, 500, 500, 2147483647},
    };
    for (const PayOutCase& c : cases) {
        GameplayRig rig(2, 1, 100);
        // For -1 the key is left unset, so the run starts from a missing balance, which counts as
        // 0.
        if (c.stored >= 0) rig.settings.set(keys::BusTotalCoins, c.stored);
        rig.start();
        rig.controller->CoinUpdate(c.collected);
        if (c.reward) rig.controller->RewardGenrater();
        else rig.controller->CoinSaver();
        const std::string what = std::string(c.reward ? "reward" : "saver") + " on " + std::to_string(c.stored);
        EXPECT_EQ(rig.text(rig.completeCoins), std::to_string(c.earned)) << what;
        EXPECT_EQ(rig.text(rig.completeTotal), std::to_string(c.total)) << what;
        EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), c.total) << what;
        // After a pay-out the controller's coins field holds the whole balance, not the coins
        // collected in this level.
        EXPECT_EQ(rig.controller->coins, c.total) << what;
    }
}

TEST(Respawn, theVehicleGoesBackToTheRespawnPointAndIsFreedAgain) {
    GameplayRig rig(2, 5);
    // Index 4 is the last of the five vehicles built, and this choice starts with five lives.
    rig.settings.set(keys::SelectedBus, 4);
    rig.start();
    EXPECT_EQ(rig.controller->CarLife, 5);
    auto& respawn = rig.world.createObject("Respawn");
    respawn.transform().setPosition({40, 1, 12});
    respawn.transform().setEulerAngles({0, 90, 0});
    rig.controller->CheckPoint = respawn.handle();
    vt::Object& car = *rig.controller->SelectedRickShaw;
    car.getComponent<vt::Rigidbody>()->setKinematic(true);
    // The count is changed directly, without touching the text, so the "3" read below must have
    // been written by the reposition itself.
    rig.controller->CarLife = 3;
    rig.controller->RepositionOnCheckPoint();
    // No frame is stepped after the call, so the move has to take effect at once and not wait for
    // physics.
    EXPECT_NEAR(car.transform().position().x, 40, 1e-4f);
    EXPECT_NEAR(car.transform().position().z, 12, 1e-4f);
    // Rotations are compared by the angle between them, in degrees, rather than component by
    // component, since a quaternion and its negative describe the same turn.
    EXPECT_LT(vt::Quat::angle(car.transform().rotation(), respawn.transform().rotation()), 0.1f);
    EXPECT_EQ(rig.text(rig.livesText), "3");
    EXPECT_FALSE(car.getComponent<vt::Rigidbody>()->isKinematic);
}

}  // namespace
