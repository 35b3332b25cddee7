// Completion, reward, unlock, best times, the rating dialog, failure and the mended double ending.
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

// Seconds are counted from the message. At 0.45 the clock still runs, at 0.55 it has stopped, at
// 0.95 the panel is still closed and at 1.05 it is open. The checks stand 0.05 s to either side of
// the two delays, so a change to either delay shows up here.
TEST(Completion, theChainRunsTheClockHalfASecondMoreThenOpensThePanelHalfASecondLater) {
    GameplayRig rig(3, 2, 100);
    rig.start();
    rig.controller->gameStart = true;
    // Stopping 0.2 s past a whole second keeps the start of the chain away from a clock tick.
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
    // This one is an assertion because the panel texts read below mean nothing if the panel never
    // opened.
    ASSERT_TRUE(rig.shown(rig.completePanel));
    EXPECT_GE(rig.controller->totalPlayTime, before);
    // The clock runs only half a second longer, so at most one more second can be counted.
    EXPECT_LE(rig.controller->totalPlayTime, before + 1);
    EXPECT_EQ(rig.text(rig.completeLevel), "1");  // index 0 shows as level 1
    EXPECT_EQ(rig.text(rig.completeTime), TruckGamePlay::clockText(rig.controller->totalPlayTime));
    EXPECT_FALSE(rig.shown(rig.banner));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
}

TEST(Completion, finalGameCompleteSkipsBothDelays) {
    GameplayRig rig(3, 2);
    rig.start();
    // No frame runs between the message and the checks, so the panel must open within the call
    // itself.
    rig.world.sendMessage(*rig.controllerObject, "FinalGameComplete");
    EXPECT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
}

// The seconds used, the level's limit in seconds and the bonus in coins that must follow.
struct RewardCase {
    int used, limit, bonus;
};

TEST(Reward, theTimeBonusFollowsTheShareOfTheLimitUsed) {
    // The share is a whole percentage, rounded down: below 80 pays 200, from 80 to 89 pays 150,
    // and from 90 up pays 100, even past the limit. A limit of 0 has no share to compute and pays
    // 200.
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
        // The clock was never started, so the time used is written in by hand, which allows exact
        // boundary values without playing them out.
        rig.controller->totalPlayTime = c.used;
        rig.controller->FinalGameComplete();
        // The seven collected coins come on top of the bonus: 85 of 100 seconds shows 157 earned
        // and 1157 in total.
        EXPECT_EQ(rig.text(rig.completeCoins), std::to_string(7 + c.bonus)) << c.used << " of " << c.limit;
        EXPECT_EQ(rig.text(rig.completeTotal), std::to_string(1007 + c.bonus));
        EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 1007 + c.bonus);
        EXPECT_EQ(rig.controller->coins, 1007 + c.bonus);
    }
}

TEST(Reward, aBalanceAtTheTopOfTheRangeDoesNotWrap) {
    GameplayRig rig(2, 1);
    // 500 coins and the 200 bonus would pass the largest int by 653, so the sum has to stop at
    // 2147483647 instead of turning negative.
    rig.settings.set(keys::BusTotalCoins, 2147483600);
    rig.start();
    rig.controller->CoinUpdate(500);
    rig.controller->FinalGameComplete();
    EXPECT_EQ(rig.settings.get(keys::BusTotalCoins), 2147483647);
}

// The stored unlock before, the level completed and the unlock expected after.
struct LockCase {
    int stored;  // -1: never stored
    int level;
    int after;
};

TEST(Unlock, completingAtOrAboveTheHighestOpenLevelOpensExactlyOneMore) {
    // Replaying level 1 with 3 open changes nothing, and completing level 3 opens 4. Completing
    // level 7 with 3 open also gives 4, not 8, because the unlock moves one step whatever level
    // was played. A missing value behaves like 0.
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
        // A missing unlock is compared as 0, so {-1, 0, 1} counts as raised and must log the line,
        // while {5, 4, 5} must not.
        const bool raised = c.after != std::max(c.stored, 0);
        EXPECT_EQ(rig.settings.get(keys::lockFrom), c.after) << c.stored << " level " << c.level;
        EXPECT_EQ(rig.controller->lockFrom, c.after);
        EXPECT_EQ(log.count("lockFrom ++ "), raised ? 1u : 0u);
    }
}

// One completion on level index 4, with the best time before and after it and the text the panel
// must show.
struct BestCase {
    int stored;  // the level's best before; keys::kNoBestTime: none yet
    int used;    // seconds this completion used
    int kept;    // the best after
    const char* shown;
};

TEST(BestTime, aCompletionKeepsTheFewestSecondsAndThePanelShowsTheBestBesideTheTimeUsed) {
    // Lower is better, but a plain minimum is not enough: -7 is smaller than any real time and
    // would stay forever, so a negative best gives way to the 65 seconds just used. A time of 0 is
    // a real result and must not be taken for a missing one.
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
        // For the first completion the key stays unset instead of having the marker written into
        // it, as it would be for a new player.
        if (c.stored != keys::kNoBestTime) rig.settings.set(keys::BestTime(4), c.stored);
        rig.start();
        rig.controller->totalPlayTime = c.used;
        rig.controller->FinalGameComplete();
        EXPECT_EQ(rig.settings.get(keys::BestTime(4)), c.kept) << c.stored << " " << c.used;
        EXPECT_EQ(rig.text(rig.completeBest), c.shown) << c.stored << " " << c.used;
        EXPECT_EQ(rig.text(rig.completeTime), TruckGamePlay::clockText(c.used));
        // Best times have one key per level, so playing level 4 must leave the neighbouring key at
        // its default.
        EXPECT_EQ(rig.settings.get(keys::BestTime(3)), keys::kNoBestTime) << "only the level played";
    }
}

TEST(BestTime, aFailureOrASecondCompletionKeepsNoTime) {
    GameplayRig rig;
    rig.start();
    rig.controller->totalPlayTime = 12;
    rig.controller->GameOver();
    // The failure has already ended the level. If the completion after it were accepted, these 5
    // seconds would be stored as a best.
    rig.controller->totalPlayTime = 5;
    rig.controller->FinalGameComplete();
    EXPECT_EQ(rig.settings.get(keys::BestTime(0)), keys::kNoBestTime);
    EXPECT_EQ(rig.text(rig.completeBest), "");

    GameplayRig won;
    won.start();
    won.controller->totalPlayTime = 20;
    won.controller->FinalGameComplete();
    // Three seconds would beat the stored 20, so the 20 survives only because the second
    // completion is refused as a whole.
    won.controller->totalPlayTime = 3;
    won.controller->FinalGameComplete();
    EXPECT_EQ(won.settings.get(keys::BestTime(0)), 20);
}

// The level completed, the unlock and the rating answer stored beforehand, and whether the dialog
// must open.
struct RateCase {
    int level;
    int lockFrom;
    int rateUsNow;  // -1: never stored
    bool shown;
};

TEST(RateDialog, followsOnlyTheFirstCompletionOfLevelIndexOneWhileNotYetAnswered) {
    // The dialog opens when completing level 1 moves the unlock on from 1. With 4 already open the
    // same level no longer raises it, so the dialog stays closed. A stored 0, which is what
    // Rate_No writes, still lets it open; a stored 1 does not.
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
    // The dialog is opened by hand, so the buttons can be tested without a completion.
    rig.rateUs->setActive(true);
    rig.controller->Rate_Us();
    EXPECT_EQ(rig.settings.get(keys::RateUsNow, -1), 1);
    EXPECT_FALSE(rig.shown(rig.rateUs));
    EXPECT_EQ(rig.opener->opened, Names{rig.world.service<vt::AppServices>().appDetailsLink()});

    rig.rateUs->setActive(true);
    rig.controller->Rate_No();
    EXPECT_EQ(rig.settings.get(keys::RateUsNow, -1), 0);
    EXPECT_FALSE(rig.shown(rig.rateUs));
    // Still one link, the one from the yes button: declining stores its answer and opens nothing.
    EXPECT_EQ(rig.opener->opened.size(), 1u);

    // The shop button opens the developer page given to the rig's build settings, not the store
    // page of this app.
    rig.controller->ShopClick();
    EXPECT_EQ(rig.opener->opened.back(), "https://example.com/vortrel");
}

// ---- once a panel has opened the level is over ------------------------------------------------

TEST(DoubleEnding, aSecondCompletionPaysNothingMore) {
    GameplayRig rig(3, 2, 100);
    rig.start();
    rig.controller->CoinUpdate(10);
    rig.controller->FinalGameComplete();
    // With 10 coins and no time used this is 210. It is read back rather than written out because
    // only its staying the same matters here.
    const int paid = rig.settings.get(keys::BusTotalCoins);
    vt::LogCapture log;
    // Both routes are tried late: the one with the delayed chain and the one that ends at once.
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    rig.world.sendMessage(*rig.controllerObject, "FinalGameComplete");
    // Two seconds outlast the chain of about one second, so a chain started by mistake would have
    // opened its panel and paid by the time of the checks.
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
    // The ten coins collected before the failure are not paid out either; the balance stays at 50.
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
    // The failure arrives once as a message and once as a direct call. Both must meet the same
    // guard, which is why two lines are expected.
    rig.world.sendMessage(*rig.controllerObject, "GameOver");
    rig.controller->GameOver();
    EXPECT_FALSE(rig.shown(rig.failPanel));
    EXPECT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
    EXPECT_EQ(log.count("is already over"), 2u);
}

// The failure is held as a function, so each row can choose how it reaches the controller as well
// as when.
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
    // The times fall on both sides of the half second at which the clock stops: 0.1 and 0.3 before
    // it, 0.7 and 0.95 after it but ahead of the panel at one second.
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
        // The capture starts just before the failure, so it holds the refusal and whatever the
        // rest of the chain logs.
        vt::LogCapture log;
        c.fail(rig);
        rig.seconds(2);
        EXPECT_FALSE(rig.shown(rig.failPanel)) << c.what;
        EXPECT_TRUE(rig.shown(rig.completePanel)) << c.what;
        // The completion already under way must finish in full, with its unlock, and not merely
        // keep the failure panel closed.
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
    // The second tick is due at about 2.0 s. Sending the completion at 1.8 puts that tick inside
    // the half second for which the clock still runs.
    rig.seconds(1.8);
    // If the clock were not at exactly one tick here, the rest of the test would be checking a
    // different moment.
    ASSERT_EQ(rig.controller->totalPlayTime, 1);
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    vt::LogCapture log;
    rig.seconds(2);
    EXPECT_FALSE(rig.shown(rig.failPanel));
    ASSERT_TRUE(rig.shown(rig.completePanel));
    EXPECT_EQ(rig.controller->totalPlayTime, 2);  // the tick inside the chain's first half second
    EXPECT_EQ(rig.text(rig.completeTime), "00:02");
    // The used time grows to two seconds, while the remaining time stays at zero instead of going
    // below it.
    EXPECT_EQ(rig.text(rig.clock), "00:00");
    EXPECT_EQ(rig.events(), Names{"GAME_COMPLETE_LEVEL_0"});
    // The clock itself tried to fail the level on that tick and was refused, because the
    // completion had arrived first.
    EXPECT_EQ(log.count("is already over, GameOver ignored"), 1u);
}

TEST(DoubleEnding, aSecondCompletionInsideTheChainIsOneLineAndOnePanel) {
    GameplayRig rig(3, 2);
    rig.start();
    rig.world.sendMessage(*rig.controllerObject, "JeepGameCompleted");
    // At 0.2 s the first chain is still in its first delay. A second chain would run beside it and
    // show up as another event.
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
    // The flag tells when the clock is started: before a completion, or only after a failure.
    const std::pair<const char*, bool> cases[] = {{"FinalGameComplete", false}, {"GameOver", true}};
    for (auto [ending, goAfter] : cases) {
        GameplayRig rig(3, 2, 3);
        rig.start();
        if (!goAfter) rig.controller->gameStart = true;
        rig.seconds(1.5);
        rig.world.sendMessage(*rig.controllerObject, ending);
        if (goAfter) rig.controller->gameStart = true;  // the countdown says "Go" after the end
        // The clock text and the time played are noted right after the ending, and neither may
        // move again.
        const std::string shown = rig.text(rig.clock);
        const int played = rig.controller->totalPlayTime;
        vt::LogCapture log;
        // Eight seconds are far more than the three-second limit, so a clock still running would
        // run out in this span.
        rig.seconds(8);
        EXPECT_EQ(rig.text(rig.clock), shown) << ending;
        EXPECT_EQ(rig.controller->totalPlayTime, played) << ending;
        // The flag also tells which panel to expect, as only the failure row sets it.
        EXPECT_EQ(rig.shown(rig.failPanel), goAfter) << ending;
        EXPECT_EQ(rig.events().size(), 1u) << ending;
        // A refused GameOver would log a line, so zero lines means the clock did not even try to
        // fail the level.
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

// A way to fail the level and the exact text the panel must show for it.
struct FailReasonCase {
    const char* what;
    std::function<void(GameplayRig&)> fail;
    const char* says;
};

// The failure panel says what ended the level: the first cause given before the end, the clock's
// own when time ran out, nothing when a cause never said.
TEST(FailReason, theFailurePanelSaysWhatEndedTheLevel) {
    const auto send = [](const char* why) {
        // The pointer is captured by value and outlives this call, because each caller passes a
        // string literal.
        return [why](GameplayRig& rig) {
            // The reason has to go first: the panel's text is settled by the GameOver that
            // follows.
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
             // Two reasons arrive before the end, and the later one must not replace the earlier.
             rig.controller->FailReason("OUT OF LIVES");
             rig.controller->FailReason("HIT BY THE FAN");
             rig.controller->GameOver();
         },
         "OUT OF LIVES"},
        {"a cause after the end",
         [](GameplayRig& rig) {
             // The level ends with no reason given, so neither the late reason nor a second
             // GameOver may fill in the text.
             rig.controller->GameOver();
             rig.controller->FailReason("CRASHED INTO TRAFFIC");
             rig.controller->GameOver();
         },
         ""},
    };
    for (const FailReasonCase& c : cases) {
        // With a limit of 10 the clock runs out on the eleventh tick, which the row that waits 12
        // seconds passes.
        GameplayRig rig(3, 2, 10);
        rig.start();
        rig.controller->gameStart = true;
        c.fail(rig);
        EXPECT_TRUE(rig.shown(rig.failPanel)) << c.what;
        EXPECT_EQ(rig.text(rig.failedReason), c.says) << c.what;
    }
}

TEST(LegTimer, runningOutOfALegsAllowanceDoesNotFailTheLevel) {
    // The level's own limit of 100 seconds cannot run out during the test, so any failure would
    // have to come from the leg timer.
    GameplayRig rig(3, 2, 100);
    rig.start();
    rig.controller->gameStart = true;
    auto& host = rig.world.createObject("LegTimer");
    auto& timer = host.addComponent<game::Timer>();
    timer.TimerText = &host.addComponent<vt::Text>();
    // The timer is given the controller's object, so it has a target it could fail; without one
    // the test would prove nothing.
    timer.gController = rig.controllerObject->handle();
    // One frame lets the new component start before it is given its allowance.
    rig.frames(1);
    timer.StartTimer(120);  // two seconds
    rig.seconds(4);
    // Confirms that the allowance really ran out, since the checks after it would also pass with a
    // timer that never ran.
    EXPECT_LE(timer.CurrentTime, 0.0f);
    EXPECT_FALSE(rig.shown(rig.failPanel));
    EXPECT_TRUE(rig.controller->gameStart);
    EXPECT_TRUE(rig.events().empty());
}

}  // namespace
