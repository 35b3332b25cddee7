// The vehicle and scenery animators: what turns, how fast, about which axis, and when it stops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CameraRig.hpp"
#include "game/cameras/AnimationController.hpp"
#include "game/cameras/Boots.hpp"
#include "game/cameras/MoveScript.hpp"
#include "game/cameras/Movemen2D.hpp"
#include "game/cameras/RingRotation.hpp"
#include "game/cameras/Rotate.hpp"
#include "game/cameras/RotationScript.hpp"
#include "game/cameras/SteeringWheelRotation.hpp"
#include "game/cameras/WheelRotation.hpp"
#include "game/cameras/destroyAfter.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {
namespace {


// Holds a bare world with no input or UI set up. Each test builds its own, so objects and clock
// time do not carry over from one case to the next.
struct Rig {
    vt::World world;
    // A test's elapsed time is n times dt. With the default of 1/60 s, frames(6) is a tenth of a
    // second and frames(60) is one second, and the expected angles and distances below rest on
    // that.
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

// Gives the size of the turn since a stored pose but not its axis, so a test that cares about the
// axis has to check it separately.
float turned(const vt::Object& o, vt::Quat from) {
    return vt::Quat::angle(from, o.transform().localRotation());
}

// ---- wheels ----

struct WheelCase {
    float kmh;
    float degreesInATenth;  // 720 degrees a second from 1 km/h
};

class WheelRotationSpeeds : public ::testing::TestWithParam<WheelCase> {};

// Takes its baseline after one frame and then measures a tenth of a second. 720 degrees a second
// times 0.1 s gives the 72 degrees in the table, well short of half a turn, so the angle between
// the two poses can be read without ambiguity.
TEST_P(WheelRotationSpeeds, turnsAtSevenHundredTwentyDegreesASecondFromOneKilometreAnHour) {
    const WheelCase c = GetParam();
    Rig r;
    vt::Object& car = r.world.createObject("Car");
    // A kinematic body is not moved by forces, so the car stays put and the speed field alone
    // decides what the wheel does.
    car.addComponent<vt::Rigidbody>().setKinematic(true);
    auto& vehicle = car.addComponent<vt::VehicleController>();
    vehicle.setEnabled(false);  // keeps the speed reading a case sets
    vehicle.speed = c.kmh;
    vt::Object& wheel = r.world.createObject("Wheel");
    auto& spin = wheel.addComponent<WheelRotation>();
    // The test never assigns Speed. This frame gives the component the chance to find the vehicle
    // itself, which the next check confirms.
    r.frames(1);
    EXPECT_EQ(spin.Speed.get(), &vehicle) << "the scene's first vehicle";
    // Read after the first frame, so a turn made while starting up is left out of the measured
    // one.
    const vt::Quat before = wheel.transform().localRotation();
    r.frames(6);
    EXPECT_NEAR(turned(wheel, before), c.degreesInATenth, 0.05f) << c.kmh << " km/h";
    // A turn about the wheel's own x axis leaves its right vector where it was, so the dot product
    // stays 1. A turn about y or z would swing that vector away and lower it.
    const vt::Vec3 axis = wheel.transform().localRotation() * vt::Vec3::right();
    EXPECT_NEAR(vt::dot(axis, vt::Vec3::right()), 1.0f, 1e-4f) << "about its own x axis";
}

// 0.99 and 1.0 sit on either side of the threshold. 90 km/h expects the same 72 degrees as 1 km/h,
// which shows that the rate does not grow with speed.
INSTANTIATE_TEST_SUITE_P(Speeds, WheelRotationSpeeds,
                         ::testing::Values(WheelCase{0.0f, 0.0f}, WheelCase{0.5f, 0.0f},
                                           WheelCase{0.99f, 0.0f}, WheelCase{1.0f, 72.0f},
                                           WheelCase{90.0f, 72.0f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite. Scaling by 100 removes the decimal point:
                             // 0.5 becomes 50hundredthsKmh.
                             return std::to_string(int(info.param.kmh * 100)) + "hundredthsKmh";
                         });

// Runs the same single frame at two lengths. Were the turn scaled by frame time, the 1/10 s frame
// would turn six times as far as the 1/60 s one, and both could not match 200 degrees.
TEST(RotationScript, turnsEachWheelTwoHundredDegreesAFrameWhateverTheFrameLength) {
    for (double dt : {1.0 / 60, 1.0 / 10}) {
        Rig r;
        vt::Object& holder = r.world.createObject("Car");
        auto& spin = holder.addComponent<RotationScript>();
        vt::Object& a = r.world.createObject("WheelA");
        vt::Object& b = r.world.createObject("WheelB");
        spin.Wheels = {&a, vt::Handle<vt::Object>{}, &b};  // an empty slot is passed over
        r.frames(1, dt);
        // WheelB comes after the empty slot, so its turn shows that the loop carries on past the
        // gap instead of ending there.
        for (vt::Object* w : {&a, &b})
            EXPECT_LT(vt::Quat::angle(w->transform().localRotation(), vt::Quat::euler(200, 0, 0)), 0.05f)
                << dt;
    }
}

// ---- rings and rotors ----

struct RingCase {
    // Several axes may be chosen at once, and inverse flips the sign of the angle for all of them.
    bool x, y, z, inverse;
};

class RingRotationAxes : public ::testing::TestWithParam<RingCase> {};

// Rebuilds the expected pose by hand from the same flags and compares it with the ring after one
// frame.
TEST_P(RingRotationAxes, turnsAboutEachChosenAxisInOrderEitherWayRound) {
    const RingCase c = GetParam();
    Rig r;
    vt::Object& ring = r.world.createObject("Ring");
    auto& spin = ring.addComponent<RingRotation>();
    spin.speed = 30;
    spin.x = c.x;
    spin.y = c.y;
    spin.z = c.z;
    spin.inverse = c.inverse;
    // A single long frame keeps the sum simple. Over several frames the x, y and z turns would
    // interleave, and one product of three rotations would no longer describe the result.
    r.frames(1, 0.25);
    // 30 degrees a second for a quarter of a second is 7.5 degrees, or -7.5 when inverse is set.
    const float a = (c.inverse ? -30.0f : 30.0f) * 0.25f;
    // Multiplying on the right makes each turn act about the ring's axes as already turned, so the
    // order x, y, z matters. At 7.5 degrees, swapping x and y would move the result by about one
    // degree, far outside the 0.1 allowed.
    vt::Quat expected = vt::Quat::identity();
    if (c.x) expected = expected * vt::Quat::euler(a, 0, 0);
    if (c.y) expected = expected * vt::Quat::euler(0, a, 0);
    if (c.z) expected = expected * vt::Quat::euler(0, 0, a);
    EXPECT_LT(vt::Quat::angle(ring.transform().localRotation(), expected), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, RingRotationAxes,
    ::testing::Values(RingCase{true, false, true, true}, RingCase{true, false, true, false},
                      RingCase{false, true, false, false}, RingCase{true, true, true, true},
                      RingCase{false, false, false, false}),
    [](const auto& info) {
        const RingCase& c = info.param;
        // With no axis chosen the string is empty, so None stands in and the name stays readable.
        // x and z with inverse give XZInverse.
        std::string n = std::string(c.x ? "X" : "") + (c.y ? "Y" : "") + (c.z ? "Z" : "");
        return (n.empty() ? std::string("None") : n) + (c.inverse ? "Inverse" : "");
    });

// Leaves speed untouched and sets y alone, so the 10 degrees after 60 frames of 1/60 s come from
// the component's own default.
TEST(RingRotation, theDefaultSpeedIsTenDegreesASecond) {
    Rig r;
    vt::Object& ring = r.world.createObject("Ring");
    ring.addComponent<RingRotation>().y = true;
    r.frames(60);
    EXPECT_NEAR(turned(ring, vt::Quat::identity()), 10.0f, 0.05f);
}

TEST(Rotate, spinsAboutTheVerticalAndKeepsItsTilt) {
    Rig r;
    vt::Object& sign = r.world.createObject("Sign");
    sign.transform().setEulerAngles({20, 0, 0});
    sign.addComponent<Rotate>();
    r.frames(1, 0.25);  // the first frame stores the angles and turns 25 degrees
    // The yaw goes from 0 to 25 while the pitch stays 20. Turning about the sign's own tilted axis
    // instead would give a different pose.
    const vt::Quat expected = vt::Quat::euler(20, 25, 0);
    EXPECT_LT(vt::Quat::angle(sign.transform().rotation(), expected), 0.1f);
}

// ---- movers ----

TEST(MoveScript, standsUntilToldThenDrivesAlongItsForwardAtThreeUnitsASecond) {
    Rig r;
    vt::Object& van = r.world.createObject("Van");
    van.transform().setEulerAngles({0, 90, 0});  // forward is +x
    auto& move = van.addComponent<MoveScript>();
    // Half a second passes before Move is called. Had the van been driving already, it would be
    // 1.5 units away by now.
    r.frames(30);
    EXPECT_LT(van.transform().position().length(), 1e-5f);
    move.Move();
    // One second at 3 units a second. With a yaw of 90 the whole distance shows up in x and none
    // in z.
    r.frames(60);
    EXPECT_NEAR(van.transform().position().x, 3.0f, 0.01f);
    EXPECT_NEAR(van.transform().position().z, 0.0f, 0.01f);
}

TEST(Movemen2D, withBothAxesItStartsOnYAndStepsBothByTheSpeedEachFrame) {
    Rig r;
    vt::Object& slider = r.world.createObject("Slider");
    // A place away from the origin on all three axes, so the check shows that the start overwrites
    // x, y and z alike.
    slider.transform().setLocalPosition({7, 7, 7});
    auto& m = slider.addComponent<Movemen2D>();
    m.X = m.Y = true;
    // These values are sums of quarters, which floats hold exactly, so the positions can be
    // compared for equality. The speed is added whole in each frame, without frame time.
    m.startPos = -0.5f;
    m.endPos = 1.0f;
    m.speed = 0.25f;
    r.frames(1);  // start puts it at (0, startPos, 0), then the frame steps both
    EXPECT_EQ(slider.transform().localPosition(), (vt::Vec3{0.25f, -0.25f, 0}));
    r.frames(1);
    EXPECT_EQ(slider.transform().localPosition(), (vt::Vec3{0.5f, 0, 0}));
}

TEST(Movemen2D, passesItsEndRestsALittleOverItsTimeAndJumpsBack) {
    Rig r;
    vt::Object& slider = r.world.createObject("Slider");
    auto& m = slider.addComponent<Movemen2D>();
    m.X = true;
    m.startPos = 0;
    m.endPos = 0.5f;
    m.speed = 0.25f;
    m.time = 0.1f;
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        // Stepping one frame at a time records each stop. On the frame of the jump back x is 0,
        // not 0.25, so the reset and the next step fall in separate frames.
        r.frames(1, 0.05);
        xs.push_back(slider.transform().localPosition().x);
    }
    // 0.25, 0.5, 0.75 (0.5 is not past the end yet), then rests while its clock is at most
    // 0.1 s: three frames of 0.05 s, and on the next it is back at the start.
    const std::vector<float> expected{0.25f, 0.5f,  0.75f, 0.75f, 0.75f, 0.75f,
                                      0,     0.25f, 0.5f,  0.75f, 0.75f, 0.75f};
    // Stops the test on a length mismatch, because the loop below indexes expected by the size of
    // xs.
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5f) << "frame " << i;
}

struct LifeCase {
    float destroyTime;
    // The time divided by 0.25 and rounded up: 0.3 s has not passed after one frame (0.25 s) but
    // has after two (0.5 s).
    int framesOfAQuarter;  // frames of 0.25 s until it is gone
};

class DestroyAfterTimes : public ::testing::TestWithParam<LifeCase> {};

TEST_P(DestroyAfterTimes, goesOnTheFirstFrameAtWhichItsTimeHasPassed) {
    const LifeCase c = GetParam();
    Rig r;
    vt::Object& o = r.world.createObject("Crate");
    auto& life = o.addComponent<destroyAfter>();
    // A zero in the table means leaving the component's default alone. That case expects 20
    // frames, which is 5 seconds.
    if (c.destroyTime > 0) life.destroyTime = c.destroyTime;
    // The handle can be tested after the object has gone. The reference o must not be used once
    // the last frame has run.
    vt::Handle<vt::Object> alive = &o;
    r.frames(c.framesOfAQuarter - 1, 0.25);
    EXPECT_TRUE(alive) << "a frame early";
    r.frames(1, 0.25);
    EXPECT_FALSE(alive);
}

INSTANTIATE_TEST_SUITE_P(Times, DestroyAfterTimes,
                         ::testing::Values(LifeCase{0, 20}, LifeCase{1.0f, 4}, LifeCase{0.3f, 2}),
                         [](const auto& info) {
                             return "after" + std::to_string(int(info.param.destroyTime * 100));
                         });

// ---- the interior steering wheel ----

struct SteeringRig : Rig {
    // Members are built in the order written, and the wheel takes the car as its parent, so the
    // car has to come first. The world belongs to the base and exists before both.
    vt::Object& car = world.createObject("Car");
    vt::Object& wheel = world.createObject("SteeringWheel", &car);
    SteeringWheelRotation* steering = nullptr;
    const vt::Quat startPose = vt::Quat::euler(-25, 0, 0);  // tilted towards the driver

    SteeringRig() {
        // The pose is set before the component is added and before a frame runs, so the tilt is in
        // place when the component starts.
        wheel.transform().setLocalRotation(startPose);
        auto& body = car.addComponent<vt::Rigidbody>();
        body.setKinematic(true);
        steering = &car.addComponent<SteeringWheelRotation>();
        steering->steerWheel = &wheel;
        steering->RB = &body;
        steering->steerWheelRotateFactor = 60;  // all the way to the target in one frame
    }
    // Compares the wheel with the start pose turned by steerWheelAngle. Zero means that the drawn
    // rotation agrees with the reported angle, not that the wheel stands at its start. The turn is
    // multiplied on the right, so it goes about the wheel's own tilted up axis.
    float angleFromStart() const {
        return vt::Quat::angle(startPose * vt::Quat::angleAxis(steering->steerWheelAngle, vt::Vec3::up()),
                               wheel.transform().localRotation());
    }
};

class SteeringAtStandstill : public ::testing::TestWithParam<float> {};

TEST_P(SteeringAtStandstill, turnsThreeHundredTwentyDegreesAtFullInputAboutItsOwnAxis) {
    const float input = GetParam();
    SteeringRig s;
    s.world.service<vt::Input>().setAxisRaw("Horizontal", input);
    s.frames(3);
    // At standstill the target is 320 times the input, so 0.5 gives 160 degrees and -1 gives -320.
    EXPECT_NEAR(s.steering->steerWheelAngle, 320.0f * input, 0.05f);
    EXPECT_LT(s.angleFromStart(), 0.05f) << "the turn is made from the start pose";
}

INSTANTIATE_TEST_SUITE_P(Inputs, SteeringAtStandstill, ::testing::Values(1.0f, -1.0f, 0.5f, 0.0f),
                         [](const auto& info) {
                             // Adding 100 keeps a minus sign out of the name: -1 becomes input0
                             // and 0.5 becomes input150.
                             return "input" + std::to_string(int(info.param * 100 + 100));
                         });

TEST(SteeringWheelRotation, withNoInputAtStandstillItSettlesBackToItsStartPose) {
    SteeringRig s;
    s.frames(1);
    // A wobble left from driving fast, due to be chosen again: at 0 km/h the new one is 0.
    s.steering->steerwheelOffset = 30;
    s.steering->oldAngle = 30;
    // A timer already below zero makes the offset due for a new choice on the very next frame.
    s.steering->angleChangeTimer = -0.01f;
    s.frames(1);
    EXPECT_EQ(s.steering->steerwheelOffset, 0.0f);
    EXPECT_NEAR(s.steering->steerWheelAngle, 0.0f, 1e-3f);
    EXPECT_LT(vt::Quat::angle(s.wheel.transform().localRotation(), s.startPose), 0.05f);
}

TEST(SteeringWheelRotation, followsItsTargetByItsShareASecondAndStandsWhileNotControlled) {
    SteeringRig s;
    s.steering->steerWheelRotateFactor = 6;  // a tenth of the way each frame of 1/60 s
    s.world.service<vt::Input>().setAxisRaw("Horizontal", 1);
    s.frames(1);
    // A tenth of the way from 0 to 320 is 32.
    EXPECT_NEAR(s.steering->steerWheelAngle, 32.0f, 0.05f);
    s.frames(1);
    // The share is taken of what is left, not of the whole: a tenth of 288 is 28.8, so the second
    // frame reaches 60.8.
    EXPECT_NEAR(s.steering->steerWheelAngle, 32.0f + (320.0f - 32.0f) * 0.1f, 0.05f);
    // The input is still held at full, so without this flag the angle would keep climbing during
    // the ten frames.
    s.steering->controlled = false;
    const float held = s.steering->steerWheelAngle;
    s.frames(10);
    EXPECT_EQ(s.steering->steerWheelAngle, held);
}

// ---- animator starts and the wide view ----

TEST(AnimationController, startsItsAnimatorWithDirectionMinusOne) {
    Rig r;
    vt::Object& door = r.world.createObject("Door");
    auto& animator = door.addComponent<vt::Animator>();
    // The parameter begins at 1, so reading -1 later shows that the component wrote it.
    animator.controller.parameters = {{"Direction", 1.0f}};
    vt::AnimatorState open;
    open.name = "Open";
    animator.controller.states.push_back(open);
    door.addComponent<AnimationController>();
    r.frames(1);
    EXPECT_EQ(animator.getFloat("Direction"), -1.0f);
}

TEST(Boots, widensTheMainCameraToOneHundredThirtyDegreesAndLettingGoKeepsIt) {
    Rig r;
    vt::Object& cam = r.world.createObject("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<vt::Camera>();
    vt::Object& control = r.world.createObject("Boost");
    auto& boots = control.addComponent<Boots>();
    // No frame is stepped in this test: the press changes the view within the call itself.
    boots.onpointer();
    EXPECT_EQ(camera.fieldOfView, 130.0f);
    boots.downpointer();
    EXPECT_EQ(camera.fieldOfView, 130.0f);
}

TEST(Boots, withReducedMotionThePressLeavesTheViewAsItIs) {
    Rig r;
    // The setting is in place before the press. The 60 expected below is the view the camera has
    // when nobody sets one.
    r.world.addService(std::make_unique<vt::Settings>(r.world)).set(keys::ReducedMotion, 1);
    vt::Object& cam = r.world.createObject("Main Camera");
    cam.setTag("MainCamera");
    auto& camera = cam.addComponent<vt::Camera>();
    r.world.createObject("Boost").addComponent<Boots>().onpointer();
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

TEST(Boots, withNoMainCameraItSaysSoAndChangesNothing) {
    Rig r;
    // A camera does exist but has no MainCamera tag, so the test shows that the search goes by tag
    // and does not fall back on another camera.
    vt::Object& other = r.world.createObject("Camera");
    auto& camera = other.addComponent<vt::Camera>();
    vt::Object& control = r.world.createObject("Boost");
    vt::LogCapture log;
    control.addComponent<Boots>().onpointer();
    EXPECT_EQ(log.count("no camera tagged MainCamera"), 1u);
    EXPECT_EQ(camera.fieldOfView, 60.0f);
}

}  // namespace
}  // namespace game::test
