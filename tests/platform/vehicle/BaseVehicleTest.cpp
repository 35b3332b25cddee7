// A base car on flat ground: how it accelerates, brakes, steers, holds still and repeats itself.
#include <gtest/gtest.h>

#include <cstring>

#include "VehicleFixture.hpp"
#include "platform/core/TypeDecl.hpp"

using namespace vt;
using namespace vt::test;

namespace {

// Writes zero throttle and brake every fixedUpdate, as the level countdown does.
class InputHold : public Behaviour {
    VT_TYPE(InputHold)
public:
    Handle<VehicleController> car;
    // Writing on every fixed step matters because the car's own input handling can refill both
    // fields while a key is down; zeroing them once would not last.
    void fixedUpdate() override {
        if (car) {
            car->throttleInput = 0;
            car->brakeInput = 0;
        }
    }
};
void InputHold::declare(TypeDecl<InputHold>& d) { VT_FIELD(d, car); }
VT_DEFINE_TYPE(InputHold)

struct BaseCar : ::testing::Test {
    World w;
    Input& input = w.service<Input>();
    // The ground exists before a test adds its car, so the car has something to settle on from the
    // first step.
    BaseCar() { flatGround(w); }
};

}  // namespace

TEST_F(BaseCar, fullThrottlePasses50KmhWithin10SecondsAndFullBrakeStopsItWithin5) {
    VehicleController& car = baseCar(w);
    run(w, 1);  // settles on its wheels
    EXPECT_LT(car.speed, 1.0f);
    input.setKey("Up", true);
    float t = 0;
    // The time limit ends the loop for a car that does not reach 50, and the checks below then
    // fail instead of the test hanging.
    while (car.speed < 50 && t < 10) {
        w.step(0.02);
        t += 0.02f;
    }
    EXPECT_GE(car.speed, 50.0f) << "after " << t << " s";
    EXPECT_LT(t, 10.0f);
    EXPECT_GT(car.transform().position().z, 5.0f) << "drove forwards";
    EXPECT_GT(car.transform().up().y, 0.95f) << "stayed on its wheels";

    input.setKey("Up", false);
    input.setKey("Down", true);
    float braking = 0;
    // The loop stops at the first speed below 1 rather than after a fixed time, because a brake
    // held at a standstill starts to back the car up and the speed would rise again.
    while (car.speed >= 1 && braking < 5) {
        w.step(0.02);
        braking += 0.02f;
    }
    EXPECT_LT(car.speed, 1.0f);
    EXPECT_LT(braking, 5.0f);
}

TEST_F(BaseCar, inputsForcedToZeroInFixedUpdateKeepItAtRestWhateverThePlayerPresses) {
    VehicleController& car = baseCar(w);
    w.createObject("Countdown").addComponent<InputHold>().car = &car;
    run(w, 1);
    // Taken after the car has settled, so the drop onto its wheels does not count as drift.
    const Vec3 start = car.transform().position();
    const char* keys[] = {"Up", "W", "Down", "S", "Space", "Left Shift"};
    for (int round = 0; round < 6; ++round) {
        input.setKey(keys[round], true);
        run(w, 1);
        input.setKey(keys[round], false);
    }
    EXPECT_LT(distance(car.transform().position(), start), 0.05f);
    EXPECT_LT(car.speed, 0.5f);
}

TEST_F(BaseCar, steeringRightTurnsTheCarRight) {
    VehicleController& car = baseCar(w);
    // Without this the player's controls would write the inputs and replace the values set below.
    car.isPlayerControlled = false;
    run(w, 1);
    car.throttleInput = 0.6f;
    run(w, 2);
    car.steerInput = 1;
    run(w, 2);
    EXPECT_GT(car.transform().position().x, 2.0f);
    // The car starts out facing along z, so on level ground a forward x of 0.3 means it has turned
    // about 17 degrees to the right.
    EXPECT_GT(car.transform().forward().x, 0.3f);
}

TEST_F(BaseCar, theSameInputsGiveTheSamePositionBitForBit) {
    // Each run builds a world of its own, so nothing carries over between them. The 400 steps make
    // 8 seconds: throttle until 5, coasting until 6, then braking, with lastSteer applied from
    // second 4 on.
    auto drive = [](float lastSteer) {
        World w;
        flatGround(w);
        VehicleController& car = baseCar(w);
        car.isPlayerControlled = false;
        for (int i = 0; i < 400; ++i) {
            car.throttleInput = i < 250 ? 1.0f : 0.0f;
            car.brakeInput = i >= 300 ? 0.7f : 0.0f;
            car.steerInput = i < 100 ? 0.0f : (i < 200 ? 0.5f : lastSteer);
            w.step(0.02);
        }
        struct Pose {
            Vec3 p;
            Quat q;
        };
        return Pose{car.transform().position(), car.transform().rotation()};
    };
    auto a = drive(-0.3f), b = drive(-0.3f), c = drive(-0.2999f);
    // Comparing bytes is stricter than comparing floats: 0 and -0 are equal as numbers but differ
    // here.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // A steering change of 0.0001 must reach the final pose. Without this check, a car that
    // ignored its inputs would pass the one above.
    EXPECT_NE(std::memcmp(&a, &c, sizeof a), 0) << "a different input must show";
}

TEST(VehicleGround, readsGroundedOnlyWhileItsWheelsTouch) {
    World w;
    flatGround(w);
    auto& resting = baseCar(w, {0, 0.6f, 0}, "Resting");
    // The height leaves a wide margin: under earth gravity a body falls about 5 metres in its
    // first second, far less than 40. The 20 units sideways keep the two cars apart.
    auto& falling = baseCar(w, {20, 40.0f, 0}, "Falling");
    run(w, 1.0f);
    EXPECT_TRUE(resting.grounded());
    EXPECT_FALSE(falling.grounded()) << "still high in the air after one second";
}
