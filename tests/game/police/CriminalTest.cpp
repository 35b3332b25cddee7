// The criminal of the chase level: it lives only at index 5, stops dead when caught, and its
// route trigger calls time's up only while it is free; what follows each screen ends the level.
#include <gtest/gtest.h>

#include <string>

#include "ChaseScene.hpp"
#include "game/police/ChaseOutcome.hpp"
#include "game/police/EnemyScript.hpp"
#include "game/police/RealFromCriminal.hpp"
#include "game/police/WayPointControler.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/PathFollower.hpp"

namespace game::test {
namespace {

// The criminal drives along +z from the origin; its last route trigger is at z = 60.
struct Chase : ChaseScene {
    // The camera is not assigned to any field of the enemy, unlike the arrest, busted and route
    // objects, yet the catch is expected to switch it off.
    vt::Object& camera = world.createObject("RCCMainCamera");
    vt::Object& busted = world.createObject("Busted");
    vt::Object& timesUp = world.createObject("TimesUp");
    vt::Object& arrest = world.createObject("CriminalAnim");
    vt::Object& route = world.createObject("WayPoints");
    // A child of the route, so switching the route off takes the trigger out of play with it.
    vt::Object& escape = world.createObject("Escape", &route);
    vt::Object& criminal = world.createObject("Criminal");
    EnemyScript* enemy = nullptr;
    WayPointControler* trigger = nullptr;
    vt::PathFollower* follower = nullptr;

    explicit Chase(int level = EnemyScript::kChaseLevel) {
        // Stored before the script is added, so the level is already in place whenever the script
        // reads it.
        world.service<vt::Settings>().set(keys::SelectedTask, level);
        // The screens start off, so finding one active later means that something in the test
        // showed it.
        for (vt::Object* screen : {&busted, &timesUp, &arrest}) screen->setActive(false);
        criminal.setTag("Enemy");
        addTrigger(criminal, {0, 0, 0}, 4, true);
        // A body the physics would move, as a real car's is.
        criminal.getComponent<vt::Rigidbody>()->setKinematic(false);
        follower = &criminal.addComponent<vt::PathFollower>();
        // A straight 100 m at 10 m/s: ten seconds of driving, long enough that the criminal is
        // still under way in the tests that catch it.
        follower->points = {{0, 0, 0}, {0, 0, 100}};
        follower->speed = 10;
        enemy = &criminal.addComponent<EnemyScript>();
        enemy->BustedController = &busted;
        enemy->CriminalAnim = &arrest;
        enemy->wayPoints = &route;
        // The trigger spans z = 58 to 62 and the criminal's own box reaches 2 m ahead of it, so
        // the two first touch near z = 56, about 5.6 s into the drive.
        addTrigger(escape, {0, 0, 60});
        trigger = &escape.addComponent<WayPointControler>();
        trigger->TimesUp = &timesUp;
        // One frame lets the scripts start with their fields filled in; the level test checks the
        // result of that start directly.
        frames(1);
    }
    // The criminal keeps driving until the physics step sees the player, but at 10 m/s it covers
    // only about 0.17 m a frame, while the two boxes overlap up to 3 m between centres.
    void catchIt() { moveTo(player, criminal.transform().position()); }
};

class CriminalLevel : public ::testing::TestWithParam<int> {};

// The route must go along with the criminal: left active in another level, its trigger would still
// be in the scene.
TEST_P(CriminalLevel, theCriminalAndItsRouteExistOnlyInTheChaseLevel) {
    const int level = GetParam();
    Chase s(level);
    const bool here = level == EnemyScript::kChaseLevel;
    EXPECT_EQ(s.criminal.activeSelf(), here) << level;
    EXPECT_EQ(s.route.activeSelf(), here) << level;
    EXPECT_EQ(s.enemy->Lnum, level);
}

// 4 and 6 are the neighbours of the chase level, so a comparison that is not an exact match fails
// here.
INSTANTIATE_TEST_SUITE_P(Levels, CriminalLevel, ::testing::Values(5, 0, 4, 6, 19),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(EnemyScript, caughtItStopsDeadShowsBustedForASecondAndPlaysTheArrest) {
    Chase s;
    s.seconds(1.0);
    s.catchIt();
    const vt::Vec3 caughtAt = s.criminal.transform().position();
    // One second at 10 m/s puts it near z = 10. Without this check, a criminal that never moved
    // would also pass the standstill check below.
    EXPECT_GT(caughtAt.z, 5.0f) << "it was under way";
    EXPECT_TRUE(s.enemy->CollisionFlage);
    // The fixture made this body non-kinematic, so true here is a change made by the catch.
    EXPECT_TRUE(s.criminal.getComponent<vt::Rigidbody>()->isKinematic);
    EXPECT_TRUE(s.busted.activeSelf());
    EXPECT_FALSE(s.camera.activeSelf());
    EXPECT_TRUE(s.arrest.activeSelf());
    // 0.9 s is 54 frames and the 0.2 s after it is 12, so the two checks fall on either side of
    // the one second the screen stays up.
    s.seconds(0.9);
    EXPECT_TRUE(s.busted.activeSelf());
    s.seconds(0.2);
    EXPECT_FALSE(s.busted.activeSelf());
    // Three more seconds would carry a criminal that was still driving 30 m on, far outside the
    // tolerance.
    s.seconds(3.0);
    EXPECT_NEAR(vt::distance(s.criminal.transform().position(), caughtAt), 0.0f, 1e-4f);
    EXPECT_FALSE(s.camera.activeSelf()) << "the vehicle camera stays off";
}

// The traffic body has the same box and lands in the same place as the player would in catchIt;
// only its tag differs.
TEST(EnemyScript, onlyThePlayerCatchesIt) {
    Chase s;
    vt::Object& traffic = s.makeBody("Traffic", "TrafficCar");
    s.moveTo(traffic, s.criminal.transform().position());
    EXPECT_FALSE(s.enemy->CollisionFlage);
    EXPECT_FALSE(s.busted.activeSelf());
    EXPECT_TRUE(s.follower->enabled());
}

TEST(WayPointControler, theCriminalReachingItFreeShowsTimesUp) {
    Chase s;
    s.seconds(7.0);  // 60 m at 10 m/s, and a little
    EXPECT_TRUE(s.timesUp.activeSelf());
}

// The overlap is the same as in the free arrival above, but the catch comes first, so the state of
// the criminal alone decides the result.
TEST(WayPointControler, aCaughtCriminalReachingItShowsNothing) {
    Chase s;
    s.catchIt();
    // Carried on to the trigger after the catch (pushed there, say): still caught.
    s.criminal.getComponent<vt::Rigidbody>()->movePosition({0, 0, 60});
    s.frames(3);
    EXPECT_FALSE(s.timesUp.activeSelf());
}

// Both bodies are in place long before the criminal could arrive at about 5.6 s, so a screen shown
// here could only come from them.
TEST(WayPointControler, anythingButTheCriminalPassesWithoutEffect) {
    Chase s;
    s.moveTo(s.player, {0, 0, 60});
    vt::Object& stranger = s.makeBody("OtherCar", "Untagged");
    s.moveTo(stranger, {0, 0, 60});
    EXPECT_FALSE(s.timesUp.activeSelf());
}

// Built on the plain scene because Chase always creates a criminal. The car tagged "Enemy" appears
// only after the trigger has started, and the trigger does not adopt it on contact.
TEST(WayPointControler, withNoCriminalInTheSceneItDoesNothing) {
    ChaseScene s;
    vt::Object& timesUp = s.world.createObject("TimesUp");
    timesUp.setActive(false);
    vt::Object& point = s.world.createObject("Point");
    s.addTrigger(point, {0, 0, 60});
    auto& trigger = point.addComponent<WayPointControler>();
    trigger.TimesUp = &timesUp;
    s.frames(1);
    vt::Object& car = s.makeBody("Car", "Enemy");
    s.moveTo(car, {0, 0, 60});
    EXPECT_FALSE(trigger.Enemyobj);
    EXPECT_FALSE(timesUp.activeSelf());
}

// The log is counted after each visit, so the criminal's is shown to add nothing before the
// player's adds its single line.
TEST(RealFromCriminal, notesOnlyThePlayersEntryAndChangesNothing) {
    ChaseScene s;
    vt::Object& zone = s.world.createObject("Zone");
    s.addTrigger(zone, {0, 0, 30});
    zone.addComponent<RealFromCriminal>();
    vt::Object& criminal = s.makeBody("Criminal", "Enemy");
    vt::LogCapture log;
    s.moveTo(criminal, {0, 0, 30});
    EXPECT_EQ(log.count("Trigger Enter"), 0u);
    s.moveTo(s.player, {0, 0, 30});
    EXPECT_EQ(log.count("Trigger Enter"), 1u);
    EXPECT_EQ(s.ends.gameOver + s.ends.completed, 0);
}

// The two counts are the ends expected from one showing of the screen. The test shows it twice and
// so expects double.
struct Outcome {
    const char* message;
    float delay;
    int completed;
    int gameOver;
};

class ChaseOutcomeCase : public ::testing::TestWithParam<Outcome> {};

TEST_P(ChaseOutcomeCase, aScreenSwitchedOnEndsTheLevelOnceAfterItsDelay) {
    const Outcome c = GetParam();
    ChaseScene s;
    vt::Object& screen = s.world.createObject("Screen");
    screen.setActive(false);
    auto& outcome = screen.addComponent<ChaseOutcome>();
    outcome.gameplay = &s.gameplay;
    outcome.message = c.message;
    outcome.delay = c.delay;
    vt::LogCapture log;
    s.frames(1);
    EXPECT_EQ(s.ends.completed + s.ends.gameOver, 0) << "nothing while the screen is off";
    screen.setActive(true);
    // The delay is bracketed: for 2.0 s, nothing may have been sent by about 1.95 s, and the end
    // must have arrived by the checks that follow 0.1 s and a second showing later.
    const double on = s.now();
    while (s.now() < on + c.delay - 0.05) s.frames(1);
    EXPECT_EQ(s.ends.completed + s.ends.gameOver, 0) << c.message;
    s.seconds(0.1);
    screen.setActive(false);
    screen.setActive(true);  // shown again, it sends again; the controller keeps the first end
    s.seconds(c.delay + 0.1);
    EXPECT_EQ(s.ends.completed, c.completed * 2) << c.message;
    EXPECT_EQ(s.ends.gameOver, c.gameOver * 2) << c.message;
    // A message that is neither end is logged once per showing, so two lines for "ButtonClick" and
    // none for the other cases.
    EXPECT_EQ(log.count("is neither JeepGameCompleted nor GameOver"), c.completed + c.gameOver == 0 ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Messages, ChaseOutcomeCase,
                         ::testing::Values(Outcome{"JeepGameCompleted", 2.0f, 1, 0}, Outcome{"GameOver", 0.5f, 0, 1},
                                           Outcome{"ButtonClick", 1.0f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.message); });

}  // namespace
}  // namespace game::test
