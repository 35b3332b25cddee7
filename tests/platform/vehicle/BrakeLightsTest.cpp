// The brake lights follow the pedals: on while the brake or the handbrake is held, off again once
// both are let go, and a car with no lamps to switch is left alone.
#include <gtest/gtest.h>

#include "VehicleFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/vehicle/BrakeLights.hpp"

using namespace vt;
using namespace vt::test;

namespace {

struct Lamps : ::testing::Test {
    World w;
    Input& input = w.service<Input>();
    VehicleController& car = (flatGround(w), baseCar(w));
    Object& lit = w.createObject("Lit");
    BrakeLights& lights = car.object().addComponent<BrakeLights>();
    Lamps() {
        lit.transform().setParent(&car.object(), false);
        lights.vehicle = &car;
        lights.lights = &lit;
    }
};

TEST_F(Lamps, areOnOnlyWhileABrakeIsHeld) {
    struct Case {
        const char* key;  // held for a second, then let go
        bool lit;
    };
    const Case cases[] = {{"Up", false}, {"Down", true}, {"Space", true}, {"Left", false}};
    run(w, 0.5);
    EXPECT_FALSE(lit.activeSelf()) << "lit at rest";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        input.setKey(c.key, true);
        run(w, 1);
        EXPECT_EQ(lit.activeSelf(), c.lit);
        input.setKey(c.key, false);
        run(w, 1);  // the keyboard axis eases back to zero
        EXPECT_FALSE(lit.activeSelf()) << "still lit once let go";
    }
}

TEST_F(Lamps, followTheBrakeAnAiOrTheGameWritesAsWell) {
    car.isPlayerControlled = false;
    for (float brake : {0.0f, 0.6f, 0.02f, 1.0f}) {
        car.brakeInput = brake;
        w.step(0.02);
        EXPECT_EQ(lit.activeSelf(), brake > lights.threshold) << brake;
    }
}

TEST(LampsMissing, aCarWithoutLampsSaysSoOnceAndBrakesAsEver) {
    LogCapture log;
    World w;
    flatGround(w);
    VehicleController& car = baseCar(w);
    car.isPlayerControlled = false;
    car.object().addComponent<BrakeLights>().vehicle = &car;
    run(w, 0.5);
    car.brakeInput = 1;
    run(w, 0.5);
    EXPECT_EQ(log.count("BrakeLights on Car: no vehicle or no lights"), 1u);
    EXPECT_GT(car.brakeInput, 0.5f);
}

}  // namespace
