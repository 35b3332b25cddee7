// The AI driver, the path follower, the navigation agent and the chase camera.
#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/vehicle/CarAI.hpp"
#include "platform/vehicle/NavAgent.hpp"
#include "platform/vehicle/PathFollower.hpp"
#include "platform/vehicle/VehicleCamera.hpp"

using namespace vt;
using namespace vt::test;

// The goal lies sqrt(60*60 + 80*80) = 100 m away and about 37 degrees to the right of +z, so the
// driver must steer as well as accelerate and brake.
TEST(CarAIDriver, reachesATarget100MetresAwayAndStopsThere) {
    World w;
    flatGround(w);
    VehicleController& car = baseCar(w, {0, 0.6f, 0}, "Bot");
    car.object().setTag("Untagged");
    Object& goal = w.createObject("Goal");
    goal.transform().setPosition({60, 0, 80});  // 100 m off, well to the right of the nose
    auto& ai = car.object().addComponent<CarAI>();
    ai.setTarget(&goal);
    float t = 0;
    // The 40 s cap, 2000 steps, turns a driver that never arrives into a failed expectation
    // instead of an endless loop.
    while (!ai.arrived() && t < 40) {
        w.step(0.02);
        t += 0.02f;
    }
    EXPECT_TRUE(ai.arrived()) << "after " << t << " s";
    run(w, 3);
    Vec3 off = goal.transform().position() - car.transform().position();
    // The goal sits at y = 0 while the car's origin starts at 0.6, so only the distance along the
    // ground is compared.
    off.y = 0;
    EXPECT_LT(off.length(), ai.arriveDistance + 2.0f);
    EXPECT_LT(car.speed, 2.0f);
}

TEST(CarAIDriver, backsOutWhenAWallStopsIt) {
    World w;
    flatGround(w);
    Object& wall = w.createObject("Wall");
    wall.transform().setPosition({0, 1.5f, 6});
    // The wall's near face is at z = 5.5 and the car's box reaches 2.1 m ahead of its origin, so
    // contact comes near z = 3.4; a minimum below 2.5 therefore takes nearly a metre of reverse.
    wall.addComponent<BoxCollider>().size = {8, 3, 1};
    VehicleController& car = baseCar(w, {0, 0.6f, 0}, "Bot");
    Object& goal = w.createObject("Goal");
    goal.transform().setPosition({0, 0, 40});
    auto& ai = car.object().addComponent<CarAI>();
    ai.setTarget(&goal);
    bool backedOut = false;
    float minZ = 1e9f;
    for (int i = 0; i < 400; ++i) {
        w.step(0.02);
        // Positions count only while the driver reverses: the car starts at z = 0, which would
        // satisfy the final check without any backing out.
        if (ai.reversing()) {
            backedOut = true;
            minZ = std::min(minZ, car.transform().position().z);
        }
    }
    EXPECT_TRUE(backedOut);
    EXPECT_LT(minZ, 2.5f) << "it moved back from the wall";
}

TEST(PathFollower, movesAlongItsPointsAtItsSpeedOnceEnabledAndLoopsWhenAsked) {
    World w;
    Object& o = w.createObject("Plane");
    auto& f = o.addComponent<PathFollower>();
    f.points = {{10, 0, 0}, {10, 0, 10}};
    f.speed = 5;
    f.setEnabled(false);
    run(w, 1);
    EXPECT_EQ(o.transform().position(), Vec3{});
    f.setEnabled(true);
    run(w, 3);  // 15 m: past the first point, half way up the second leg
    EXPECT_NEAR(o.transform().position().x, 10, 1e-3);
    // One step covers 5 * 0.02 = 0.1 m, so the tolerance allows for one step lost at the corner.
    EXPECT_NEAR(o.transform().position().z, 5, 0.15f);
    EXPECT_GT(o.transform().forward().z, 0.99f) << "faces its way";
    // Ten metres of travel for the five that are left: the follower must stop exactly on its last
    // point and not run past it.
    run(w, 2);
    EXPECT_TRUE(f.finished());
    EXPECT_EQ(o.transform().position(), (Vec3{10, 0, 10}));
    f.loop = true;
    f.restart();
    run(w, 5);  // 20 m more: back to the start (10 + 14.1 per lap), then on
    EXPECT_FALSE(f.finished());
}

TEST(NavAgent, walksToItsDestinationOverTheGroundAndStopsWhenTold) {
    World w;
    flatGround(w);
    Object& step = w.createObject("Step");
    step.transform().setPosition({0, 0.25f, 5});
    // The step's top is at 0.25 + 0.25 = 0.5 and it spans z = 4 to 6; 2.5 s at 2 m/s puts the
    // agent on its middle.
    step.addComponent<BoxCollider>().size = {4, 0.5f, 2};
    Object& o = w.createObject("Police");
    auto& agent = o.addComponent<NavAgent>();
    agent.speed = 2;
    agent.setDestination({0, 0, 10});
    run(w, 2.5f);
    EXPECT_NEAR(o.transform().position().z, 5, 0.1f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.01f) << "on top of the step";
    agent.stop();
    // Compared exactly after another second, so no drift is allowed once stopped.
    const Vec3 at = o.transform().position();
    run(w, 1);
    EXPECT_EQ(o.transform().position(), at);
    agent.resume();
    run(w, 5);
    EXPECT_NEAR(o.transform().position().z, 10, 1e-3);
    EXPECT_NEAR(agent.remainingDistance(), 0, 1e-3);
}

TEST(ChaseCamera, followsThePlayersCarFromBehindWithTheRestingFieldOfView) {
    World w;
    flatGround(w);
    VehicleController& car = baseCar(w);
    // Player control is off, and the test writes the throttle and brake fields itself.
    car.isPlayerControlled = false;
    Object& rig = VehicleCamera::create(w);
    Camera* cam = Camera::main(w);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->object().name(), "RCCMainCamera");
    EXPECT_TRUE(rig.compareTag("RCC_Camera"));
    car.throttleInput = 0.7f;
    run(w, 4);
    car.throttleInput = 0;
    car.brakeInput = 1;
    run(w, 3);
    const Vec3 behind = car.transform().position() - rig.transform().position();
    EXPECT_GT(behind.z, 4.0f) << "behind the car, which drove along +z";
    EXPECT_GT(rig.transform().position().y, car.transform().position().y + 1.0f);
    EXPECT_GT(rig.transform().forward().z, 0.8f) << "looking where the car goes";
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
    auto& vc = *rig.getComponent<VehicleCamera>();
    w.service<Input>().setKey("C", true);
    w.step(0.02);
    EXPECT_EQ(vc.view, VehicleCamera::FarChase);
}

TEST(ChaseCamera, aWidenedViewEasesBackAndASteadyOneIsAtRestInTheSameFrame) {
    for (bool steady : {false, true}) {
        SCOPED_TRACE(steady);
        World w;
        flatGround(w);
        baseCar(w).isPlayerControlled = false;
        Object& rig = VehicleCamera::create(w);
        rig.getComponent<VehicleCamera>()->steadyView = steady;
        w.step(1.0 / 60);
        Camera* cam = Camera::main(w);
        ASSERT_NE(cam, nullptr);
        cam->fieldOfView = 100;  // what the nitro does in a physics step
        w.step(1.0 / 60);
        if (steady) {
            EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
        } else {
            // The resting value is 60, so one frame of easing may take back less than 1 of the 40
            // degrees.
            EXPECT_GT(cam->fieldOfView, 99.0f);
            EXPECT_LT(cam->fieldOfView, 100.0f);
        }
    }
}
