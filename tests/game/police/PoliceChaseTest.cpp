// Police that home in on the player: the self-steering car's distance bands and its step, the
// AI-driven car's target, and the contacts that fail the level.
#include <gtest/gtest.h>

#include <string>

#include "ChaseScene.hpp"
#include "game/police/PoliceCarNavMesh.hpp"
#include "game/police/PoliceFollowScript.hpp"
#include "game/police/PoliceLightScript.hpp"
#include "game/police/PoliceSuccess.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/vehicle/CarAI.hpp"
#include "platform/vehicle/NavAgent.hpp"

namespace game::test {
namespace {

// A police car at the origin facing +z; the chased vehicle is the first child of "Jeep", out
// along +x.
struct NavCop : ChaseScene {
    // The cop is created at the origin, and the player comes from the trigger rig below the chase
    // scene. Tests read the cop's x as the distance it has covered.
    vt::Object& jeep = world.createObject("Jeep");
    vt::Object& cop = world.createObject("Police");
    vt::NavAgent& agent = cop.addComponent<vt::NavAgent>();
    PoliceCarNavMesh& police = cop.addComponent<PoliceCarNavMesh>();

    // The player has to hang under the jeep, because the car looks for its quarry among the jeep's
    // children and not on the jeep itself.
    explicit NavCop(float speed = 10) {
        player.transform().setParent(&jeep);
        police.jeep = &jeep;
        police.Agent = &agent;
        police.speed = speed;
        addTrigger(cop, {0, 0, 0}, 3, true);
    }
    // Sets the target by hand, so the chase begins on the next frame instead of after the half
    // second the car waits before it looks for one.
    void chaseFrom(float distance) {
        player.transform().setPosition({distance, 0, 0});
        police.target = &player;
    }
    float gap() const { return vt::distance(player.transform().position(), cop.transform().position()); }
    // The cosine of the angle between the car's nose and +x: 0 at the start, when it faces +z, and
    // 1 once it points at the player.
    float facing() const { return vt::dot(cop.transform().forward(), vt::Vec3{1, 0, 0}); }
};

// What one frame must do at this distance: whether the car closes in, and whether its agent is
// told to stop.
struct Band {
    float distance;
    bool moves;
    bool stops;
};

class PoliceBands : public ::testing::TestWithParam<Band> {};

// The two limits leave a band between them, from 3.5 to 4, in which the car neither closes in nor
// stops its agent. It turns to the target in all three.
TEST_P(PoliceBands, closesInOnlyBeyondFourMetresAndStopsItsAgentOnlyInsideThreeAndAHalf) {
    const Band b = GetParam();
    NavCop s;
    // The minimum level belongs to the log as a whole and outlives this test, so it is put back as
    // soon as the frame has run.
    const vt::LogLevel before = vt::Log::minimumLevel();
    vt::Log::setMinimumLevel(vt::LogLevel::Debug);  // the distance is a line of every frame
    vt::LogCapture log;
    s.chaseFrom(b.distance);
    s.frames(1);
    vt::Log::setMinimumLevel(before);
    EXPECT_EQ(s.gap() < b.distance - 1e-4f, b.moves) << b.distance;
    EXPECT_EQ(s.agent.isStopped, b.stops) << b.distance;
    EXPECT_GT(s.facing(), 0.999f) << "turns to the target in every band";
    EXPECT_TRUE(log.contains("Remaining Distance is "));
}

// Both limits are strict: at exactly 4 the car already stays put, and at exactly 3.5 its agent is
// not yet stopped. The values just beside them, 4.01 and 3.49, catch a comparison that lets the
// limit itself in.
INSTANTIATE_TEST_SUITE_P(Distances, PoliceBands,
                         ::testing::Values(Band{10.0f, true, false}, Band{4.01f, true, false},
                                           Band{4.0f, false, false}, Band{3.75f, false, false},
                                           Band{3.5f, false, false}, Band{3.49f, false, true},
                                           Band{1.0f, false, true}),
                         [](const auto& info) {
                             // Test names may hold no dot, so the distance is written in whole
                             // centimetres: 3.75 becomes "375cm".
                             return std::to_string(int(info.param.distance * 100)) + "cm";
                         });

struct Step {
    float speed;
    float distance;
};

class PoliceStep : public ::testing::TestWithParam<Step> {};

// The frame's length is read from the clock around it, so the expected step holds at any frame
// rate. With a frame of 1/60 second, a speed of 1200 covers exactly 20, and anything faster has to
// be cut to the distance left.
TEST_P(PoliceStep, movesBySpeedTimesTheFrameButNeverPastTheTarget) {
    const Step c = GetParam();
    NavCop s(c.speed);
    s.chaseFrom(c.distance);
    const double before = s.now();
    s.frames(1);
    const float dt = float(s.now() - before);
    const float moved = s.cop.transform().position().x;
    const float expected = std::min(c.speed * dt, c.distance);
    EXPECT_NEAR(moved, expected, 1e-3f) << c.speed;
    EXPECT_LE(moved, c.distance) << "never past the target";
    EXPECT_NEAR(s.cop.transform().position().z, 0.0f, 1e-4f) << "straight at it";
}

// The last pair starts at 4.5, just beyond the limit of 4, so the car does move; its huge speed
// must still not carry it past the target.
INSTANTIATE_TEST_SUITE_P(Speeds, PoliceStep,
                         ::testing::Values(Step{6, 20}, Step{60, 20}, Step{1199, 20}, Step{1200, 20},
                                           Step{1e6f, 20}, Step{1e6f, 4.5f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The first frame starts the wait. At 0.45 seconds there is still no target, at about 0.55 there
// is one, and the frame after that moves the car.
TEST(PoliceCarNavMesh, takesTheJeepsFirstChildAsItsTargetHalfASecondAfterTheStart) {
    NavCop s;
    s.player.transform().setPosition({30, 0, 0});
    s.frames(1);
    const double started = s.now();
    while (s.now() < started + 0.45) s.frames(1);
    EXPECT_FALSE(s.police.target);
    EXPECT_EQ(s.cop.transform().position().x, 0.0f) << "waits for its target";
    s.seconds(0.1);
    EXPECT_EQ(s.police.target.get(), &s.player);
    s.frames(1);
    EXPECT_GT(s.cop.transform().position().x, 0.0f);
}

// The player stands still, so the contact has to come from the car's own trigger being carried
// into it. From 30 down to 4 is 26 to cover, about 2.2 seconds at speed 12, which the three
// seconds allow for.
TEST(PoliceCarNavMesh, closingInOnAParkedPlayerItsTriggerReachesPastTheHoldOffAndFailsTheLevel) {
    NavCop s(12);
    // Half of 8.2 is 4.1, so once the car faces the player its trigger reaches slightly further
    // ahead than the 4 at which it stops closing in.
    s.cop.getComponent<vt::BoxCollider>()->size = {7.2f, 2, 8.2f};
    s.player.transform().setPosition({30, 0, 0});
    s.police.target = &s.player;
    s.seconds(3.0);
    EXPECT_NEAR(s.gap(), PoliceCarNavMesh::kHoldOff, 0.25f) << "it held off";
    EXPECT_EQ(s.ends.gameOver, 1) << "the moving trigger met the parked body";
}

TEST(PoliceCarNavMesh, aJeepWithoutAVehicleLeavesTheCarWaitingAndSaysSo) {
    NavCop s;
    s.player.transform().setParent(nullptr);
    vt::LogCapture log;
    // Long enough to pass the half second after which the car looks under the jeep.
    s.seconds(0.6);
    EXPECT_FALSE(s.police.target);
    EXPECT_TRUE(log.contains("jeep has no vehicle to chase"));
}

struct Contact {
    const char* tag;
    int gameOvers;
};

class PoliceContact : public ::testing::TestWithParam<Contact> {};

// The same object meets the police twice, first in the car's trigger and then against a separate
// body. Each way sends its own game over, so a player ends at two and any other tag at none.
TEST_P(PoliceContact, aPlayerEnteringThePoliceTriggerOrHittingItsBodyFailsTheLevel) {
    const Contact c = GetParam();
    NavCop s;
    vt::Object& who = s.makeBody("Someone", c.tag);
    s.moveTo(who, {0, 0, 0});
    EXPECT_EQ(s.ends.gameOver, c.gameOvers) << c.tag << " in the trigger";
    EXPECT_EQ(s.ends.reason, c.gameOvers ? "CAUGHT BY THE POLICE" : "") << c.tag;
    auto& body = s.world.createObject("PoliceBody").addComponent<PoliceSuccess>();
    // The collision is handed straight to the handler, so this half needs no colliders and no
    // physics step.
    body.onCollisionEnter(ChaseScene::hitBy(who));
    EXPECT_EQ(s.ends.gameOver, 2 * c.gameOvers) << c.tag << " against the body";
    EXPECT_EQ(s.ends.completed, 0);
}

// "Player" is also the tag of the driver on foot.
INSTANTIATE_TEST_SUITE_P(Tags, PoliceContact,
                         ::testing::Values(Contact{"Player", 1}, Contact{"Enemy", 0}, Contact{"TrafficCar", 0},
                                           Contact{"Untagged", 0}),
                         [](const auto& info) { return std::string(info.param.tag); });

// The controller is found by its object's name, so renaming the object takes it out of reach while
// its recorder stays alive to show that nothing arrived.
TEST(PoliceContact, withNoGameplayControllerInTheSceneATouchIsOneLogLine) {
    NavCop s;
    s.gameplay.setName("Elsewhere");
    vt::LogCapture log;
    s.moveTo(s.player, {0, 0, 0});
    EXPECT_EQ(s.ends.gameOver, 0);
    EXPECT_EQ(log.count("no GamePlayController to send GameOver"), 1u);
}

struct FollowCop : ChaseScene {
    vt::Object& jeep = world.createObject("Jeep");
    vt::Object& cop = world.createObject("Police");
    vt::CarAI& driver = cop.addComponent<vt::CarAI>();
    PoliceFollowScript& follow = cop.addComponent<PoliceFollowScript>();

    // The script gets both the driver it feeds and the car it resets; here they sit on the same
    // object.
    FollowCop() {
        player.transform().setParent(&jeep);
        follow.jeep = &jeep;
        follow.CarAiScript = &driver;
        follow.PoliceCar = &cop;
    }
};

// The target is read again from the jeep on each frame, not kept from the first.
TEST(PoliceFollowScript, givesItsDriverTheJeepsFirstChildEveryFrame) {
    FollowCop s;
    s.frames(1);
    EXPECT_EQ(s.driver.target.get(), &s.player);
    // Another vehicle put first under the jeep (the level's vehicle swapped) is chased next frame.
    vt::Object& other = s.world.createObject("Other");
    other.transform().setParent(&s.jeep);
    // The new vehicle was added behind the player, so it becomes the first child only when the
    // player leaves.
    s.player.transform().setParent(nullptr);
    s.frames(1);
    EXPECT_EQ(s.driver.target.get(), &other);
}

TEST(PoliceFollowScript, resetPutsThePoliceCarOnTheTaggedResetPoint) {
    FollowCop s;
    s.cop.transform().setPosition({50, 0, 50});
    vt::Object& point = s.world.createObject("ResetHere");
    point.setTag("PoliceResetPoint");
    point.transform().setPosition({-7, 0, 12});
    // A frame has to run before the reset, because the tagged point is picked up during the frame.
    s.frames(1);
    EXPECT_EQ(s.follow.PoliceCarResetPoint.get(), &point);
    s.follow.ResetPos();
    EXPECT_NEAR(vt::distance(s.cop.transform().position(), {-7, 0, 12}), 0.0f, 1e-4f);

    // The point gone, a new one taken up the next frame.
    s.world.destroy(point);
    vt::Object& next = s.world.createObject("ResetThere");
    next.setTag("PoliceResetPoint");
    next.transform().setPosition({3, 0, 3});
    s.frames(2);
    EXPECT_EQ(s.follow.PoliceCarResetPoint.get(), &next);
}

// The capture opens after the frame, so the one line it counts comes from the reset itself.
TEST(PoliceFollowScript, resetWithNoResetPointLeavesTheCarAndSaysSo) {
    FollowCop s;
    s.cop.transform().setPosition({50, 0, 50});
    s.frames(1);
    vt::LogCapture log;
    s.follow.ResetPos();
    EXPECT_NEAR(s.cop.transform().position().x, 50.0f, 1e-4f);
    EXPECT_EQ(log.count("no police reset point"), 1u);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// Samples fall at 0.125, 0.375, 0.625 seconds and so on, in the middle of each interval of 0.25,
// so a switch that lands a frame early or late does not change the letters.
TEST(PoliceLightScript, theRedAndBlueLampsTakeTurnsEveryInterval) {
    ChaseScene s;
    vt::Object& bar = s.world.createObject("LightBar");
    vt::Object& red = s.world.createObject("Red", &bar);
    vt::Object& blue = s.world.createObject("Blue", &bar);
    auto& lights = bar.addComponent<PoliceLightScript>();
    lights.RedLight = &red;
    lights.BlueLight = &blue;
    lights.interval = 0.25f;
    s.frames(1);
    const double on = s.now();
    std::string seen;
    // Which lamp is lit halfway through each interval.
    for (int i = 0; i < 6; ++i) {
        while (s.now() < on + 0.125 + 0.25 * i) s.frames(1);
        ASSERT_NE(red.activeSelf(), blue.activeSelf()) << "one lamp at a time";
        seen += red.activeSelf() ? 'R' : 'B';
    }
    // The last sample lies in the sixth interval, with blue lit and the flag true.
    EXPECT_EQ(seen, "RBRBRB");
    EXPECT_TRUE(lights.flage);
}

}  // namespace
}  // namespace game::test
