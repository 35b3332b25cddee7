// The player's side: on-screen controls by mode, the wheels, the engine sound and the nitro.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "VehicleFixture.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/DrivingControls.hpp"
#include "platform/vehicle/SteeringWheel.hpp"

using namespace vt;
using namespace vt::test;

namespace {
struct Controls : ::testing::Test {
    World w;
    Input& input = w.service<Input>();
    VehicleController* car = nullptr;
    DrivingControls* dc = nullptr;
    // The car and controls are made in the body because the ground must come first. The half
    // second lets the car settle, so each test starts from rest.
    Controls() {
        flatGround(w);
        car = &baseCar(w);
        dc = DrivingControls::create(w).getComponent<DrivingControls>();
        run(w, 0.5f);
    }
};
}  // namespace

TEST_F(Controls, aButtonHeldByTheGameDrivesAsIfThePlayerHeldIt) {
    dc->gasButton->setHeld(true);
    run(w, 2);
    EXPECT_GT(car->speed, 20.0f);
    dc->gasButton->setHeld(false);
    dc->brakeButton->setHeld(true);
    // Two seconds of braking first stop the car and then reverse it, so the speed at the end can
    // be well above zero. Keeping the lowest value shows that it did stop on the way.
    float slowest = car->speed;
    for (int i = 0; i < 100; ++i) {
        w.step(0.02);
        slowest = std::min(slowest, car->speed);
    }
    EXPECT_LT(slowest, 1.0f);
    // Here forwardSpeed() is needed, since its sign tells backing up from rolling on.
    EXPECT_LT(car->forwardSpeed(), 0.0f) << "a brake held at a standstill backs the car up";
}

TEST_F(Controls, theMobileModePicksWhatSteersAndWhatShows) {
    struct Case {
        int mode;
        bool buttonsShown, wheelShown;
    };
    for (Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
        // The mode is static, one value for all cars, and what shows is updated during a step, so
        // each change is followed by one.
        VehicleController::mobileControlMode = c.mode;
        w.step(0.02);
        EXPECT_EQ(dc->rightButton->object().activeSelf(), c.buttonsShown) << c.mode;
        EXPECT_EQ(dc->steeringWheel->object().activeSelf(), c.wheelShown) << c.mode;
    }
    VehicleController::mobileControlMode = 0;
    w.step(0.02);
    dc->rightButton->setHeld(true);
    w.step(0.02);
    EXPECT_FLOAT_EQ(car->steerInput, 1.0f);
    dc->rightButton->setHeld(false);
    VehicleController::mobileControlMode = 1;
    // Tilt is multiplied by 2.5 to become steering: -0.3 gives -0.75. The right button was let go
    // first, so the result can come from the tilt alone.
    input.setTilt({-0.3f, 0, -1});
    w.step(0.02);
    EXPECT_NEAR(car->steerInput, -0.75f, 1e-5);
    input.setTilt({0, 0, -1});
    VehicleController::mobileControlMode = 2;
    w.step(0.02);
    // Nobody is turning the on-screen wheel, so it steers straight ahead.
    EXPECT_FLOAT_EQ(car->steerInput, 0.0f);
}

TEST_F(Controls, wheelModelsFollowTheCarAndCanBeReplacedWhileDriving) {
    // Makes a wheel model as a child of the car, placed in the car's own space.
    auto wheel = [&](const char* n, Vec3 local) {
        Object& o = w.createObject(n, &car->object());
        o.transform().setLocalPosition(local);
        return &o;
    };
    car->setWheelModels(wheel("FL", {-0.8f, 0, 1.3f}), wheel("FR", {0.8f, 0, 1.3f}), wheel("RL", {-0.8f, 0, -1.3f}),
                        wheel("RR", {0.8f, 0, -1.3f}));
    car->isPlayerControlled = false;
    car->throttleInput = 0.5f;
    run(w, 2);
    Object* fl = car->frontLeftWheel.get();
    // The car has driven for two seconds, so the position is taken back into its space before it
    // is compared with the starting place. Height is not checked.
    Vec3 local = car->transform().inverseTransformPoint(fl->transform().position());
    EXPECT_NEAR(local.x, -0.8f, 0.05f);
    EXPECT_NEAR(local.z, 1.3f, 0.05f);
    EXPECT_GT(Quat::angle(fl->transform().rotation(), car->transform().rotation()), 1.0f) << "it spins";
    // It starts three units above the car's origin, well away from the front axle, so it can only
    // reach z 1.3 if the car moves it there.
    Object* other = wheel("FL2", {0, 3, 0});
    car->frontLeftWheel = other;
    run(w, 0.2f);
    local = car->transform().inverseTransformPoint(other->transform().position());
    EXPECT_NEAR(local.z, 1.3f, 0.05f) << "the new model took the wheel's place";
}

TEST_F(Controls, engineSoundPitchFollowsTheRevsUnderTheVolumeCap) {
    auto& src = car->object().addComponent<AudioSource>();
    car->engineSound = &src;
    car->engineSoundVolumeCap = 0.3f;
    car->isPlayerControlled = false;
    // With no throttle this gives the pitch at idle, the base that full throttle is compared with
    // below.
    run(w, 0.5f);
    const float idle = src.pitch();
    car->throttleInput = 1;
    run(w, 1);
    EXPECT_GT(src.pitch(), idle + 0.2f);
    // The small allowance covers float rounding; the next check makes sure the sound comes close
    // to the cap rather than merely staying under it.
    EXPECT_LE(src.volume(), 0.3f + 1e-6f);
    EXPECT_GT(src.volume(), 0.25f);
    car->engineSoundVolumeCap = 0;
    run(w, 0.1f);
    EXPECT_EQ(src.volume(), 0.0f);
}

TEST_F(Controls, holdingNitroBoostsAndDrainsTheGaugeUntilItIsEmpty) {
    Object& flames = w.createObject("Flames", &car->object());
    // The flames start switched off, so finding them active later shows that the boost turned them
    // on.
    flames.setActive(false);
    car->boostEffect = &flames;
    Object& camObj = w.createObject("Cam");
    // The car is given no camera here. The tag is what marks this one, and the field of view of 75
    // below shows that it was found.
    camObj.setTag("MainCamera");
    auto& cam = camObj.addComponent<Camera>();
    Image& gauge = *dc->nitroGauge;
    car->nitroGauge = &gauge;
    // Each step of boost drains 0.003, so this lasts ten steps: enough for the three checked
    // first, which leave 0.021, and soon used up after them.
    gauge.setFillAmount(0.03f);
    input.setKey("Up", true);
    input.setKey("Left Shift", true);
    run(w, 0.06f);  // three steps
    EXPECT_FLOAT_EQ(car->boostInput, 2.5f);
    EXPECT_NEAR(gauge.fillAmount(), 0.03f - 3 * 0.003f, 1e-5);
    EXPECT_TRUE(flames.activeSelf());
    EXPECT_FLOAT_EQ(cam.fieldOfView, 75.0f);
    // These are 25 more steps, while the gauge holds enough for only seven. The fill stops at
    // exactly 0, and boostInput falls from 2.5 back to 1.
    run(w, 0.5f);
    EXPECT_EQ(gauge.fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(car->boostInput, 1.0f) << "an empty gauge ends the boost while the key is still held";
    EXPECT_FALSE(flames.activeSelf());
}

TEST_F(Controls, theSpeedometerShowsThePlayersWholeKmhAndZeroWithNoPlayerCar) {
    Object& shown = w.createObject("Speed", &dc->object());
    auto& text = shown.addComponent<Text>();
    dc->speedText = &text;
    car->object().setTag("Player");
    dc->gasButton->setHeld(true);
    run(w, 2);
    // An assertion that ends the test, because a standing car would show "0" and the checks below
    // would prove little.
    ASSERT_GT(car->speed, 20.0f);
    // The dial rounds to the nearest whole number instead of cutting off the fraction, so 41.6
    // reads 42.
    EXPECT_EQ(text.text(), std::to_string(int(std::lround(car->speed))));
    // The car is no longer the player's (the driver got out): the dial falls to zero.
    car->object().setTag("Untagged");
    // The car was still moving when it was switched off, so the "0" has to come from there being
    // no player car, not from a car at rest.
    car->setEnabled(false);
    run(w, 0.5f);
    EXPECT_EQ(text.text(), "0");
}
