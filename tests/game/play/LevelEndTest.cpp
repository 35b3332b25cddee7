// Completion, reward, unlock, failure, the mended double ending, and the panels' buttons.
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

TEST(Completion, theChainRunsTheClockHalfASecondMoreThenOpensThePanelHalfASecondLater) {
    GameplayRig rig(3, 2, 100);
    rig.start();
    rig.controller->gameStart = true;
    rig.seconds(10.2);
    const int before = rig.controller->totalPlayTime;
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    rig.seconds(0.45);
    EXPECT_TRUE(rig.controller->gameStart);
    rig.seconds(0.1);
    EXPECT_FALSE(rig.controller->gameStart);  // the clock stops at 0.5 s
    EXPECT_FALSE(rig.shown(rig.completePanel));
    rig.seconds(0.4);
    EXPECT_FALSE(rig.shown(rig.completePanel));
    rig.seconds(0.1);
    ASSERT_TRUE(rig.shown(rig.completePanel));
    EXPECT_GE(rig.controller->totalPlayTime, before);
    EXPECT_LE(rig.controller->totalPlayTime, before + 1);
    EXPECT_EQ(rig.text(rig.completeLevel), "1");  // index 0 shows as level 1
    EXPECT_EQ(rig.text(rig.completeTime), TruckGamePlay::clockText(rig.controller->totalPlayTime));
    EXPECT_FALSE(rig.shown(rig.banner));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
}

TEST(Completion, finalGameCompleteSkipsBothDelays) {
    GameplayRig rig(3, 2);
    rig.start();
    rig.world.sendMessage(*rig.controllerObject, "FinalGameComplete");
    EXPECT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
}

struct RewardCase {
    int used, limit, bonus;
};

TEST(Reward, theTimeBonusFollowsTheShareOfTheLimitUsed) {
    const RewardCase cases[] = {
        {79, 100, 200}, {85, 100, 150}, {95, 100, 100}, {0, 100, 200},   {80, 100, 150},
        {89, 100, 150}, {90, 100, 100}, {100, 100, 100}, {101, 100, 100}, {5, 0, 200},
        {71, 90, 200},  // 78.9 % rounds down to 78
        {72, 90, 150},  // 80 %
    };
    for (const RewardCase& c : cases) {
        EXPECT_EQ(TruckGamePlay::timeBonus(c.used, c.limit), c.bonus) << c.used << " of " << c.limit;
        GameplayRig rig(2, 1, c.limit);
        rig.settings.set(keys::BusTotalCoins, 1000);
        rig.start();
        rig.controller->CoinUpdate(7);
        rig.controller->totalPlayTime = c.used;
        rig.controller->FinalGameComplete();
        EXPECT_EQ(rig.text(rig.completeCoins), std::to_string(7 + c.bonus)) << c.used << " of " << c.limit;
        EXPECT_EQ(rig.text(rig.completeTotal), std::to_string(1007 + c.bonus));
        EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 1007 + c.bonus);
        EXPECT_EQ(rig.controller->coins, 1007 + c.bonus);
    }
}

TEST(Reward, aBalanceAtTheTopOfTheRangeDoesNotWrap) {
    GameplayRig rig(2, 1);
    rig.settings.set(keys::BusTotalCoins, 2147483600);
    rig.start();
    rig.controller->CoinUpdate(500);
    rig.controller->FinalGameComplete();
    EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 2147483647);
}

struct LockCase {
    int stored;  // -1: never stored
    int level;
    int after;
};

TEST(Unlock, completingAtOrAboveTheHighestOpenLevelOpensExactlyOneMore) {
    const LockCase cases[] = {
        {3, 1, 3}, {3, 3, 4}, {3, 7, 4}, {-1, 0, 1}, {0, 0, 1}, {5, 4, 5}, {18, 19, 19},
    };
    for (const LockCase& c : cases) {
        GameplayRig rig;
        if (c.stored >= 0) rig.settings.set(keys::lockFrom, c.stored);
        rig.settings.set(keys::SelectedTask, c.level);
        rig.start();
        vt::LogCapture log;
        rig.controller->FinalGameComplete();
        const bool raised = c.after != std::max(c.stored, 0);
        EXPECT_EQ(rig.settings.get(keys::lockFrom), c.after) << c.stored << " level " << c.level;
        EXPECT_EQ(rig.controller->lockFrom, c.after);
        EXPECT_EQ(log.count("lockFrom ++ "), raised ? 1u : 0u);
    }
}

struct BestCase {
    int stored;  // the level's best before; keys::kNoBestTime: none yet
    int used;    // seconds this completion used
    int kept;    // the best after
    const char* shown;
};

TEST(BestTime, aCompletionKeepsTheFewestSecondsAndThePanelShowsTheBestBesideTheTimeUsed) {
    const BestCase cases[] = {
        {keys::kNoBestTime, 31, 31, "BEST 00:31"},  // the first completion is the best
        {40, 31, 31, "BEST 00:31"},                  // beaten
        {25, 31, 25, "BEST 00:25"},                  // not beaten: the old best stays and shows
        {31, 31, 31, "BEST 00:31"},                  // a tie
        {-7, 65, 65, "BEST 01:05"},                  // a damaged best is replaced
        {keys::kNoBestTime, 0, 0, "BEST 00:00"},     // done inside the first second still counts
    };
    for (const BestCase& c : cases) {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, 4);
        if (c.stored != keys::kNoBestTime) rig.settings.set(keys::BestTime(4), c.stored);
        rig.start();
        rig.controller->totalPlayTime = c.used;
        rig.controller->FinalGameComplete();
        EXPECT_EQ(rig.settings.get(keys::BestTime(4)), c.kept) << c.stored << " " << c.used;
        EXPECT_EQ(rig.text(rig.completeBest), c.shown) << c.stored << " " << c.used;
        EXPECT_EQ(rig.text(rig.completeTime), TruckGamePlay::clockText(c.used));
        EXPECT_EQ(rig.settings.get(keys::BestTime(3)), keys::kNoBestTime) << "only the level played";
    }
}

TEST(BestTime, aFailureOrASecondCompletionKeepsNoTime) {
    GameplayRig rig;
    rig.start();
    rig.controller->totalPlayTime = 12;
    rig.controller->GameOver();
    rig.controller->totalPlayTime = 5;
    rig.controller->FinalGameComplete();
    EXPECT_EQ(rig.settings.get(keys::BestTime(0)), keys::kNoBestTime);
    EXPECT_EQ(rig.text(rig.completeBest), "");

    GameplayRig won;
    won.start();
    won.controller->totalPlayTime = 20;
    won.controller->FinalGameComplete();
    won.controller->totalPlayTime = 3;
    won.controller->FinalGameComplete();
    EXPECT_EQ(won.settings.get(keys::BestTime(0)), 20);
}

struct RateCase {
    int level;
    int lockFrom;
    int rateUsNow;  // -1: never stored
    bool shown;
};

TEST(RateDialog, followsOnlyTheFirstCompletionOfLevelIndexOneWhileNotYetAnswered) {
    const RateCase cases[] = {
        {1, 1, -1, true}, {1, 1, 0, true}, {1, 1, 1, false}, {0, 0, -1, false},
        {2, 2, -1, false}, {1, 4, -1, false},  // level 1 again, long after its first completion
    };
    for (const RateCase& c : cases) {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, c.level);
        rig.settings.set(keys::lockFrom, c.lockFrom);
        if (c.rateUsNow >= 0) rig.settings.set(keys::RateUsNow, c.rateUsNow);
        rig.start();
        rig.controller->FinalGameComplete();
        EXPECT_EQ(rig.shown(rig.rateUs), c.shown) << "level " << c.level << " lockFrom " << c.lockFrom;
    }
}

TEST(RateDialog, yesOpensTheStorePageAndNoDeclines) {
    GameplayRig rig;
    rig.start();
    rig.rateUs->setActive(true);
    rig.controller->Rate_Us();
    EXPECT_EQ(rig.settings.get(keys::RateUsNow, -1), 1);
    EXPECT_FALSE(rig.shown(rig.rateUs));
    EXPECT_EQ(rig.opener->opened, Names{rig.world.service<vt::AppServices>().appDetailsLink()});

    rig.rateUs->setActive(true);
    rig.controller->Rate_No();
    EXPECT_EQ(rig.settings.get(keys::RateUsNow, -1), 0);
    EXPECT_FALSE(rig.shown(rig.rateUs));
    EXPECT_EQ(rig.opener->opened.size(), 1u);

    rig.controller->ShopClick();
    EXPECT_EQ(rig.opener->opened.back(), "https://example.com/vortrel");
}

// ---- once a panel has opened the level is over ------------------------------------------------

TEST(DoubleEnding, aSecondCompletionPaysNothingMore) {
    GameplayRig rig(3, 2, 100);
    rig.start();
    rig.controller->CoinUpdate(10);
    rig.controller->FinalGameComplete();
    const int paid = rig.settings.get(keys::BusTotalCoins);
    vt::LogCapture log;
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    rig.world.sendMessage(*rig.controllerObject, "FinalGameComplete");
    rig.seconds(2);
    EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), paid);
    EXPECT_EQ(rig.settings.get(keys::lockFrom), 1);
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
    EXPECT_EQ(log.count("is already over"), 2u);  // one line for each late ending
}

TEST(DoubleEnding, aCompletionAfterAFailureNeitherUnlocksNorPays) {
    GameplayRig rig(3, 2);
    rig.settings.set(keys::BusTotalCoins, 50);
    rig.start();
    rig.controller->CoinUpdate(10);
    rig.world.sendMessage(*rig.controllerObject, "GameOver");
    vt::LogCapture log;
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    rig.seconds(2);
    EXPECT_TRUE(rig.shown(rig.failPanel));
    EXPECT_FALSE(rig.shown(rig.completePanel));
    EXPECT_FALSE(rig.shown(rig.rateUs));
    EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 50);
    EXPECT_EQ(rig.settings.get(keys::lockFrom), 0);
    EXPECT_EQ(rig.events(), Names{"GAME_FAIL_LEVEL_0"});
    EXPECT_EQ(log.count("is already over"), 1u);
}

TEST(DoubleEnding, aFailureAfterAWinOpensNoFailurePanel) {
    GameplayRig rig(3, 2);
    rig.start();
    rig.controller->FinalGameComplete();
    vt::LogCapture log;
    rig.world.sendMessage(*rig.controllerObject, "GameOver");
    rig.controller->GameOver();
    EXPECT_FALSE(rig.shown(rig.failPanel));
    EXPECT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
    EXPECT_EQ(log.count("is already over"), 2u);
}

struct LateFailureCase {
    const char* what;
    double after;  // seconds from "JeepGameCompleted" to the failure
    std::function<void(GameplayRig&)> fail;
};

// The final checkpoint's own wait and the chain's two delays leave about a second in which a
// crash, the police or the clock could still end the level.
TEST(DoubleEnding, aFailureOnceTheCompletionHasArrivedChangesNothing) {
    const auto message = [](GameplayRig& rig) { rig.world.sendMessage(*rig.controllerObject, "GameOver"); };
    const auto call = [](GameplayRig& rig) { rig.controller->GameOver(); };
    const LateFailureCase cases[] = {
        {"a message while the clock still runs", 0.1, message},
        {"a direct call while the clock still runs", 0.3, call},
        {"a message after the clock stopped", 0.7, message},
        {"a direct call just before the panel", 0.95, call},
    };
    for (const LateFailureCase& c : cases) {
        GameplayRig rig(3, 2, 100);
        rig.start();
        rig.controller->gameStart = true;
        rig.seconds(3.2);
        rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
        rig.seconds(c.after);
        vt::LogCapture log;
        c.fail(rig);
        rig.seconds(2);
        EXPECT_FALSE(rig.shown(rig.failPanel)) << c.what;
        EXPECT_TRUE(rig.shown(rig.completePanel)) << c.what;
        EXPECT_EQ(rig.settings.get(keys::lockFrom), 1) << c.what;
        EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"}) << c.what;
        EXPECT_EQ(log.count("is already over, GameOver ignored"), 1u) << c.what;
        EXPECT_EQ(log.lines().size(), 2u) << c.what;  // and "lockFrom ++ "
    }
}

TEST(DoubleEnding, theClockRunningOutInsideTheCompletionChainStillCountsItsTime) {
    GameplayRig rig(3, 2, 1);  // the clock reaches 0 after one tick and runs out on the second
    rig.start();
    rig.controller->gameStart = true;
    rig.seconds(1.8);
    ASSERT_EQ(rig.controller->totalPlayTime, 1);
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    vt::LogCapture log;
    rig.seconds(2);
    EXPECT_FALSE(rig.shown(rig.failPanel));
    ASSERT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.controller->totalPlayTime, 2);  // the tick inside the chain's first half second
    EXPECT_EQ(rig.text(rig.completeTime), "00:02");
    EXPECT_EQ(rig.text(rig.clock), "00:00");
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
    EXPECT_EQ(log.count("is already over, GameOver ignored"), 1u);
}

TEST(DoubleEnding, aSecondCompletionInsideTheChainIsOneLineAndOnePanel) {
    GameplayRig rig(3, 2);
    rig.start();
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    rig.seconds(0.2);
    vt::LogCapture log;
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    rig.seconds(2);
    EXPECT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
    EXPECT_EQ(log.count("is already over, JeepGameCompleted ignored"), 1u);
    EXPECT_EQ(log.lines().size(), 2u);  // and "lockFrom ++ "
}

// An ending that leaves the clock running (the direct completion, or "Go" after a crash in the
// countdown) must not let it run out into a late failure every second.
TEST(DoubleEnding, theClockStaysStoppedOnceTheLevelIsOver) {
    const std::pair<const char*, bool> cases[] = {{"FinalGameComplete", false}, {"GameOver", true}};
    for (auto [ending, goAfter] : cases) {
        GameplayRig rig(3, 2, 3);
        rig.start();
        if (!goAfter) rig.controller->gameStart = true;
        rig.seconds(1.5);
        rig.world.sendMessage(*rig.controllerObject, ending);
        if (goAfter) rig.controller->gameStart = true;  // the countdown says "Go" after the end
        const std::string shown = rig.text(rig.clock);
        const int played = rig.controller->totalPlayTime;
        vt::LogCapture log;
        rig.seconds(8);
        EXPECT_EQ(rig.text(rig.clock), shown) << ending;
        EXPECT_EQ(rig.controller->totalPlayTime, played) << ending;
        EXPECT_EQ(rig.shown(rig.failPanel), goAfter) << ending;
        EXPECT_EQ(rig.events().size(), 1u) << ending;
        EXPECT_EQ(log.count("is already over"), 0u) << ending;
    }
}

TEST(DoubleEnding, aSecondFailureSendsNoSecondEvent) {
    GameplayRig rig(3, 2);
    rig.start();
    rig.controller->GameOver();
    rig.controller->GameOver();
    EXPECT_EQ(rig.events(), Names{"GAME_FAIL_LEVEL_0"});
}

struct FailReasonCase {
    const char* what;
    std::function<void(GameplayRig&)> fail;
    const char* says;
};

// The failure panel says what ended the level: the first cause given before the end, the clock's
// own when time ran out, nothing when a cause never said.
TEST(FailReason, theFailurePanelSaysWhatEndedTheLevel) {
    const auto send = [](const char* why) {
        return [why](GameplayRig& rig) {
            rig.world.sendMessage(*rig.controllerObject, "FailReason", std::string(why));
            rig.world.sendMessage(*rig.controllerObject, "GameOver");
        };
    };
    const FailReasonCase cases[] = {
        {"a cause sent with the end", send("CAUGHT BY THE POLICE"), "CAUGHT BY THE POLICE"},
        {"the clock running out", [](GameplayRig& rig) { rig.seconds(12); }, "TIME'S UP"},
        {"an end with no cause", [](GameplayRig& rig) { rig.controller->GameOver(); }, ""},
        {"the first of two causes",
         [](GameplayRig& rig) {
             rig.controller->FailReason("OUT OF LIVES");
             rig.controller->FailReason("HIT BY THE FAN");
             rig.controller->GameOver();
         },
         "OUT OF LIVES"},
        {"a cause after the end",
         [](GameplayRig& rig) {
             rig.controller->GameOver();
             rig.controller->FailReason("CRASHED INTO TRAFFIC");
             rig.controller->GameOver();
         },
         ""},
    };
    for (const FailReasonCase& c : cases) {
        GameplayRig rig(3, 2, 10);
        rig.start();
        rig.controller->gameStart = true;
        c.fail(rig);
        EXPECT_TRUE(rig.shown(rig.failPanel)) << c.what;
        EXPECT_EQ(rig.text(rig.failedReason), c.says) << c.what;
    }
}

TEST(LegTimer, runningOutOfALegsAllowanceDoesNotFailTheLevel) {
    GameplayRig rig(3, 2, 100);
    rig.start();
    rig.controller->gameStart = true;
    auto& host = rig.world.createObject("LegTimer");
    auto& timer = host.addComponent<game::Timer>();
    timer.TimerText = &host.addComponent<vt::Text>();
    timer.gController = rig.controllerObject->handle();
    rig.frames(1);
    timer.StartTimer(120);  // two seconds
    rig.seconds(4);
    EXPECT_LE(timer.CurrentTime, 0.0f);
    EXPECT_FALSE(rig.shown(rig.failPanel));
    EXPECT_TRUE(rig.controller->gameStart);
    EXPECT_TRUE(rig.events().empty());
}

// ---- the panels' buttons ------------------------------------------------------------------------

TEST(Buttons, nextStoresTheFollowingLevelAndOpensTheCareerPathOfTheMenu) {
    const std::pair<int, int> cases[] = {{0, 1}, {7, 8}, {19, 19}};  // the last level stays
    for (auto [level, next] : cases) {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, level);
        rig.settings.set(keys::lockFrom, level);
        rig.start();
        rig.controller->FinalGameComplete();
        rig.world.setTimeScale(0.0001f);
        vt::LogCapture log;
        rig.controller->NextClick();
        EXPECT_EQ(rig.settings.get(keys::SelectedTask, -1), next);
        EXPECT_EQ(rig.settings.get(keys::Restart), 1);
        EXPECT_EQ(rig.settings.get(keys::lockFrom), std::min(level + 1, 20));
        EXPECT_EQ(rig.world.time().timeScale, 1.0f);
        EXPECT_TRUE(rig.shown(rig.loading));
        EXPECT_EQ(log.count("Level number is " + std::to_string(next)), 1u);
        EXPECT_EQ(rig.events().back(), "GAME_NEXT_LEVEL_" + std::to_string(next));
        EXPECT_TRUE(rig.scenes.loading());
    }
}

TEST(Buttons, nextNeverLowersTheStoredUnlock) {
    GameplayRig rig;
    rig.settings.set(keys::lockFrom, 6);
    rig.settings.set(keys::SelectedTask, 2);
    rig.start();
    rig.controller->NextClick();  // without a completion the field is still 0
    EXPECT_EQ(rig.settings.get(keys::lockFrom), 6);
}

TEST(Buttons, restartAndHomeSendTheirEventAndLoadTheirScene) {
    {
        GameplayRig rig;
        rig.settings.set(keys::SelectedTask, 4);
        rig.start();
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
    const std::pair<const char*, double> cases[] = {
        {"FinalGameComplete", 0}, {"GameOver", 0}, {"JeepGameCompleted", 0.2}, {"JeepGameCompleted", 2}};
    for (auto [ending, wait] : cases) {
        GameplayRig rig(3, 2);
        rig.start();
        rig.world.sendMessage(*rig.controllerObject, ending);
        rig.seconds(wait);
        const Names before = rig.events();
        vt::LogCapture log;
        rig.controller->PausedClick();
        EXPECT_FALSE(rig.shown(rig.pausePanel)) << ending << " after " << wait;
        EXPECT_EQ(rig.world.time().timeScale, 1.0f) << ending << " after " << wait;
        rig.controller->ResumedClick();
        EXPECT_EQ(rig.events(), before) << ending << " after " << wait;
        EXPECT_EQ(log.count("is already over, PausedClick ignored"), 1u) << ending << " after " << wait;
        EXPECT_EQ(log.count("is already over, ResumedClick ignored"), 1u) << ending << " after " << wait;
        EXPECT_EQ(log.lines().size(), 2u) << ending << " after " << wait;
    }
}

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
        EXPECT_EQ(vt::VehicleController::mobileControlMode, mode);
        EXPECT_EQ(rig.settings.get(keys::ControlType, ""), stored);
        EXPECT_FALSE(rig.shown(rig.pausePanel));
        EXPECT_EQ(rig.world.time().timeScale, 1.0f);
        EXPECT_FALSE(rig.shown(rig.banner));        // no banner comes back
        EXPECT_EQ(rig.events().size(), 1u);          // only the pause event
    }
}

TEST(Buttons, qualityAndCameraHelpFlags) {
    const std::pair<const char*, int> cases[] = {{nullptr, 3}, {"Simple", 3}, {"Fast", 2}, {"Fastest", 1}, {"x", 1}};
    for (auto [stored, level] : cases) {
        GameplayRig rig(2, 1);
        if (stored) rig.settings.set(keys::QualitySetting, stored);
        rig.start();
        rig.world.service<vt::QualitySettings>().setLevel(5);
        rig.controller->SetQualitySetting();
        EXPECT_EQ(rig.world.service<vt::QualitySettings>().level(), level) << (stored ? stored : "(absent)");
    }
    GameplayRig rig(2, 1);
    rig.start();
    rig.controller->CameraSwitch();
    EXPECT_EQ(rig.settings.get(keys::firsttimeHelp), 11);
    rig.settings.set(keys::firsttimeHelp, 3);
    rig.controller->CameraSwitch();
    EXPECT_EQ(rig.settings.get(keys::firsttimeHelp), 3);
}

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
        rig.controller->CoinUpdate(2);
    }
}

struct PayOutCase {
    bool reward;  // false: the coin saver
    int stored;   // -1: no balance stored yet
    int collected;
    int earned, total;
};

TEST(PayOut, theRewardAndTheSaverAddWhatWasEarnedToTheStoredBalanceAndShowBoth) {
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
        if (c.stored >= 0) rig.settings.set(keys::BusTotalCoins, c.stored);
        rig.start();
        rig.controller->CoinUpdate(c.collected);
        if (c.reward) rig.controller->RewardGenrater();
        else rig.controller->CoinSaver();
        const std::string what = std::string(c.reward ? "reward" : "saver") + " on " + std::to_string(c.stored);
        EXPECT_EQ(rig.text(rig.completeCoins), std::to_string(c.earned)) << what;
        EXPECT_EQ(rig.text(rig.completeTotal), std::to_string(c.total)) << what;
        EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), c.total) << what;
        EXPECT_EQ(rig.controller->coins, c.total) << what;
    }
}

TEST(Respawn, theVehicleGoesBackToTheRespawnPointAndIsFreedAgain) {
    GameplayRig rig(2, 5);
    rig.settings.set(keys::SelectedBus, 4);
    rig.start();
    EXPECT_EQ(rig.controller->CarLife, 5);
    auto& respawn = rig.world.createObject("Respawn");
    respawn.transform().setPosition({40, 1, 12});
    respawn.transform().setEulerAngles({0, 90, 0});
    rig.controller->CheckPoint = respawn.handle();
    vt::Object& car = *rig.controller->SelectedRickShaw;
    car.getComponent<vt::Rigidbody>()->setKinematic(true);
    rig.controller->CarLife = 3;
    rig.controller->RepositionOnCheckPoint();
    EXPECT_NEAR(car.transform().position().x, 40, 1e-4f);
    EXPECT_NEAR(car.transform().position().z, 12, 1e-4f);
    EXPECT_LT(vt::Quat::angle(car.transform().rotation(), respawn.transform().rotation()), 0.1f);
    EXPECT_EQ(rig.text(rig.livesText), "3");
    EXPECT_FALSE(car.getComponent<vt::Rigidbody>()->isKinematic);
}

}  // namespace

namespace {

// The caption says what became of the replay only once the front end has answered: a press the
// front end could not honour (a full disk, a browser that keeps none) never reads "REPLAY SAVED".
TEST(SaveReplayButton, theCaptionWaitsForTheFrontEndsAnswerAndTellsItTruly) {
    struct Case {
        const char* name;
        std::optional<bool> answer;  // none: the front end never answers
        const char* caption;
    };
    const Case cases[] = {
        {"written", true, "REPLAY SAVED"},
        {"not written", false, "REPLAY NOT SAVED"},
        {"no answer", std::nullopt, "SAVE REPLAY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vt::World world;
        vt::Object& button = world.createObject("SaveReplay");
        auto& label = world.createObject("Label", &button).addComponent<vt::Text>();
        label.setText("SAVE REPLAY");
        auto& save = button.addComponent<game::SaveReplayButton>();
        save.caption = &label;
        save.SaveReplay();
        EXPECT_EQ(label.text(), "SAVE REPLAY") << "nothing is claimed before the front end has tried";
        EXPECT_TRUE(game::takeReplayRequest(world));
        EXPECT_FALSE(game::takeReplayRequest(world)) << "one request per press";
        if (c.answer) game::answerReplayRequest(world, *c.answer);
        EXPECT_EQ(label.text(), c.caption);
    }
}

}  // namespace
