// Animators: float parameters choose the state, the state's clip poses the transform, and a
// disabled animator freezes.
#include <gtest/gtest.h>

#include "FieldLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Animator.hpp"

using vt::Animator;
using vt::Json;
using vt::Quat;
using vt::Vec3;

namespace {

// A door: shut until "speed" rises above 0.5, then swings 90 degrees open over one second;
// back to shut from any state once "speed" drops below 0.2.
const char* kDoor = R"({
  "parameters": { "speed": 0 },
  "defaultState": "Closed",
  "states": [
    { "name": "Closed", "loop": false, "rotation": [[0, [0, 0, 0]]] },
    { "name": "Open", "loop": false, "rotation": [[0, [0, 0, 0]], [1, [0, 90, 0]]],
      "position": [[0, [0, 0, 0]], [1, [0, 1, 0]]] },
    { "name": "Spin", "rotation": [[0, [0, 0, 0]], [1, [0, 360, 0]]] } ],
  "transitions": [
    { "from": "Closed", "to": "Open", "when": [ { "parameter": "speed", "greater": 0.5 } ] },
    { "from": "Any", "to": "Closed", "when": [ { "parameter": "speed", "less": 0.2 } ] } ]
})";

// Brings Euler angles into -180 to 180, so a door a hair below zero reads as -0.1 and not 359.9,
// which would fail a comparison with 0.
float yaw(const vt::Object& o) {
    float y = o.transform().localEulerAngles().y;
    return y > 180 ? y - 360 : y;
}

struct AnimatorFixture : ::testing::Test {
    vt::World world;
    // Created unbuilt so that the controller is in place before activateTree brings the animator
    // to life. Loading it afterwards would start the animator on an empty controller.
    vt::Object& door = world.createObjectUnbuilt("Door", nullptr);
    Animator& anim = door.addComponent<Animator>();
    AnimatorFixture() {
        vt::test::FieldLoader loader(world);
        // The streamed message is evaluated only when the check fails, so errors.front() is not
        // reached on an empty list after a good load.
        EXPECT_TRUE(loader.load(anim, "controller", Json::parse(kDoor))) << loader.errors.front();
        world.activateTree(door);
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest step count. Plain truncation could lose a step when a
        // division such as 1.24 / 0.02 lands just under 62.
        for (int i = 0, n = int(seconds / 0.02 + 0.5); i < n; ++i) world.step(0.02);
    }
};

TEST_F(AnimatorFixture, aFloatParameterAboveItsThresholdOpensTheDoorAndBelowShutsIt) {
    run(0.5);
    EXPECT_EQ(anim.currentState(), "Closed");
    EXPECT_NEAR(yaw(door), 0, 1e-3);

    anim.setFloat("speed", 0.4f);  // between the thresholds: no transition holds
    run(0.2);
    EXPECT_EQ(anim.currentState(), "Closed");

    anim.setFloat("speed", 0.8f);
    EXPECT_EQ(anim.getFloat("speed"), 0.8f);
    run(0.5);
    EXPECT_EQ(anim.currentState(), "Open");
    // The swing turns 1.8 degrees per step, so a tolerance of 1.5 also catches a clip that starts
    // one step late after the transition.
    EXPECT_NEAR(yaw(door), 45, 1.5) << "half way through the swing";
    EXPECT_NEAR(door.transform().localPosition().y, 0.5f, 0.02);
    run(1.0);
    EXPECT_NEAR(yaw(door), 90, 1e-2) << "a clip that does not loop holds its last key";
    // 1.5 s have passed in this state, but the time stops at the clip's last key.
    EXPECT_NEAR(anim.stateTime(), 1.0f, 1e-5);

    anim.setFloat("speed", 0.0f);
    run(0.04);
    EXPECT_EQ(anim.currentState(), "Closed");
    // Closed has no position keys, so just the yaw is checked after shutting.
    EXPECT_NEAR(yaw(door), 0, 1e-3);
}

TEST_F(AnimatorFixture, aDisabledAnimatorFreezesAndGoesOnWhereItStoppedWhenEnabled) {
    anim.setFloat("speed", 1.0f);
    // Stops about 27 degrees into the swing, where both a jump back to the start and a run on to
    // the end would show.
    run(0.3);
    ASSERT_EQ(anim.currentState(), "Open");
    anim.setEnabled(false);
    const float frozenYaw = yaw(door);
    const float frozenTime = anim.stateTime();
    anim.setFloat("speed", 0.0f);  // would shut the door if the animator ran
    run(1.0);
    EXPECT_EQ(anim.currentState(), "Open");
    // Compared exactly, without a tolerance: a disabled animator must not touch its time or the
    // pose at all.
    EXPECT_EQ(anim.stateTime(), frozenTime);
    EXPECT_EQ(yaw(door), frozenYaw);

    // Raised again before enabling, because a speed of 0 would fire the Any transition and shut
    // the door on the first step.
    anim.setFloat("speed", 1.0f);
    anim.setEnabled(true);
    world.step(0.02);
    // Time goes on by one step from where it froze; the second spent disabled is not caught up.
    EXPECT_NEAR(anim.stateTime(), frozenTime + 0.02f, 1e-5);
    EXPECT_GT(yaw(door), frozenYaw);
}

TEST_F(AnimatorFixture, anAnimatorDisabledInTheSceneLeavesItsObjectAloneUntilEnabled) {
    // 30 degrees is a pose that Closed would overwrite with 0, so any write by the animator would
    // be noticed.
    door.transform().setLocalEulerAngles({0, 30, 0});
    anim.setEnabled(false);
    anim.setFloat("speed", 1.0f);
    run(1.0);
    EXPECT_NEAR(yaw(door), 30, 1e-3);
    anim.setEnabled(true);
    run(0.04);
    EXPECT_EQ(anim.currentState(), "Open");
    // Two steps into Open the door is at most about 4 degrees open: the clip starts from its own
    // first key, not from the 30 degrees it finds.
    EXPECT_LT(yaw(door), 10);
}

TEST_F(AnimatorFixture, aLoopingEulerClipSpinsRoundAndWraps) {
    // Spin leaves out "loop", so this also shows that a clip loops unless told otherwise.
    anim.play("Spin");
    anim.setFloat("speed", 0.3f);  // neither threshold: the Any transition does not fire
    run(1.24);
    // 1.24 s wraps to 0.24 of the one-second clip, which is 86.4 degrees. The angles themselves
    // must be interpolated: as rotations, the keys 0 and 360 are the same and the object would not
    // turn.
    EXPECT_NEAR(yaw(door), 0.24f * 360, 1.0) << "a 0..360 key turns all the way round";
    EXPECT_NEAR(anim.stateTime(), 0.24f, 1e-3);

    vt::LogCapture log;
    anim.play("Fly");
    EXPECT_EQ(log.count("no state \"Fly\""), 1u);
    // Asking for an unknown state logs and leaves the current one playing.
    EXPECT_EQ(anim.currentState(), "Spin");
}

TEST_F(AnimatorFixture, unknownParametersLogAndReadAsZero) {
    vt::LogCapture log;
    anim.setFloat("Direction", -1);
    EXPECT_EQ(anim.getFloat("Direction"), 0.0f);
    // One line comes from the set and one from the get.
    EXPECT_EQ(log.count("no parameter \"Direction\""), 2u);
    // The log line carries the object's path, so the faulty object can be found.
    EXPECT_TRUE(log.contains("/Door"));
    EXPECT_FALSE(anim.hasParameter("Direction"));
    EXPECT_TRUE(anim.hasParameter("speed"));
}

TEST_F(AnimatorFixture, aCopyStartsFromTheControllersDefaults) {
    anim.setFloat("speed", 1.0f);
    run(0.5);
    // By now the source is in Open with speed 1. The copy receives the controller, but neither the
    // running state nor the parameter values.
    Animator* copy = world.instantiate(door).getComponent<Animator>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->currentState(), "Closed");
    EXPECT_EQ(copy->getFloat("speed"), 0.0f);
    EXPECT_EQ(copy->controller.states.size(), 3u);
}

TEST(AnimatorController, brokenControllersAreContentErrorsThatSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each row breaks one rule and gives a piece of the message expected for it. "Any" is refused
    // as a state name because transitions use it to mean every state.
    const Case cases[] = {
        {R"({ "states": [] })", "has no states"},
        {R"({ "parameters": { "a": 0 } })", "states"},
        {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "two states are named \"A\""},
        {R"({ "states": [ { "name": "A" } ], "defaultState": "B" })", "default state \"B\""},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })", "unknown state \"B\""},
        {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "C", "to": "A" } ] })", "unknown state \"C\""},
        {R"({ "states": [ { "name": "A" } ],
              "transitions": [ { "from": "A", "to": "A", "when": [ { "parameter": "x", "greater": 1 } ] } ] })",
         "unknown parameter \"x\""},
        {R"({ "parameters": { "x": 0 }, "states": [ { "name": "A" } ],
              "transitions": [ { "from": "A", "to": "A", "when": [ { "parameter": "x", "greater": 1, "less": 2 } ] } ] })",
         "\"greater\" or \"less\""},
        {R"({ "states": [ { "name": "A", "position": [[1, [0, 0, 0]], [0.5, [1, 0, 0]]] } ] })", "out of time order"},
        {R"({ "states": [ { "name": "A", "position": [[0, [0, 0]]] } ] })", "3 numbers"},
        {R"({ "states": [ { "name": "A", "colour": 1 } ] })", "unknown key \"colour\""},
        {R"({ "states": [ { "name": "Any" } ] })", "\"Any\""},
    };
    vt::World world;
    vt::Object& o = world.createObject("O");
    Animator& a = o.addComponent<Animator>();
    for (const Case& c : cases) {
        // A new loader per case keeps an earlier case's errors from satisfying the check for a
        // later one.
        vt::test::FieldLoader loader(world);
        EXPECT_FALSE(loader.load(a, "controller", Json::parse(c.json))) << c.json;
        EXPECT_TRUE(loader.mentions(c.error)) << c.json << " gave: " << (loader.errors.empty() ? "" : loader.errors[0]);
    }
    // The same animator went through all the cases, so none of the failed loads can have left
    // states behind.
    EXPECT_TRUE(a.controller.states.empty()) << "a failed load leaves the field alone";
}

TEST(AnimatorController, aControllerBuiltInCodeThatIsBrokenLogsOnceAndDoesNothing) {
    vt::World world;
    vt::Object& o = world.createObject("O");
    o.transform().setLocalPosition({1, 2, 3});
    Animator& a = o.addComponent<Animator>();
    vt::AnimatorState state;
    state.name = "A";
    state.clip.position = {{0, {0, 0, 0}}};
    a.controller.states.push_back(state);
    // Set directly, the controller skips the checks made on loading, so the animator has to find
    // the missing state when it runs.
    a.controller.defaultState = "Missing";
    vt::LogCapture log;
    for (int i = 0; i < 5; ++i) world.step(0.02);
    EXPECT_EQ(log.count("default state \"Missing\""), 1u);
    // The clip's key at the origin would have moved the object, so an unchanged position shows
    // that no pose was applied.
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(a.currentState(), "");

    // With no default named, the first state in the list is used.
    a.controller.defaultState.clear();
    // The failure was logged once and then left alone; reset makes the animator look at the mended
    // controller afresh.
    a.reset();
    world.step(0.02);
    EXPECT_EQ(a.currentState(), "A");
    EXPECT_EQ(o.transform().localPosition(), (Vec3{0, 0, 0}));
}

}  // namespace
