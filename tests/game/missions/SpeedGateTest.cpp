// The speed gate: slow motion and a camera shot for a pass at 100 km/h or more.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MissionScene.hpp"
#include "game/missions/CheckPointCollider.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {
namespace {

// Drives bodies through a trigger gate and reads the outcome from the world's time scale, the shot
// camera, the looping sound and the log. GateScene builds the gate with its child objects and
// gives the player a switched-off vehicle. A case writes the speed first and then calls driveInto,
// because the gate judges the speed at the pass. Each case builds its own scene, since a fired
// gate changes the time scale and later removes itself.
struct GateScene : MissionScene {
    vt::Object& gate = world.createObject("SpeedGate");
    vt::Object& camera = world.createObject("GateCamera", &gate);
    vt::Object& particles = world.createObject("Particles", &gate);
    CheckPointCollider* collider = nullptr;
    vt::AudioSource* sound = nullptr;
    vt::VehicleController* vehicle = nullptr;

    GateScene() {
        addTrigger(gate, {0, 0, 60});
        sound = &gate.addComponent<vt::AudioSource>();
        // With play-on-awake off, a playing source later means that the gate started it.
        sound->setPlayOnAwake(false);
        // Looping keeps the short clip from running out before a case asks isPlaying().
        sound->setLoop(true);
        sound->setClip(vt::AudioClip::fromSamples("whoosh", std::vector<float>(4800, 0.1f)));
        collider = &gate.addComponent<CheckPointCollider>();
        collider->SnapChatCamera = &camera;
        collider->Particals = &particles;
        camera.setActive(false);
        vehicle = &player.addComponent<vt::VehicleController>();
        // Switched off, the controller no longer drives or rewrites its read-out, so the speed
        // the gate reads is exactly the one a case sets.
        vehicle->setEnabled(false);
        // One frame lets the components start before a case drives in.
        frames(1);
    }
    // Exact comparison works because the scale is a constant that is assigned, not computed. Once
    // the slow motion ends and the scale is back at 1, this is false again.
    bool fired() const { return world.time().timeScale == CheckPointCollider::kSlowMotionScale; }
};

struct SpeedCase {
    float kmh;
    bool fires;
};

class SpeedGate : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedGate, firesFromOneHundredKilometresAnHour) {
    const SpeedCase c = GetParam();
    GateScene s;
    vt::LogCapture log;
    s.vehicle->speed = c.kmh;
    s.driveInto(s.gate);
    EXPECT_EQ(s.fired(), c.fires) << c.kmh;
    EXPECT_EQ(s.camera.activeSelf(), c.fires) << c.kmh;
    EXPECT_EQ(s.sound->isPlaying(), c.fires) << c.kmh;
    // A count of exactly one also shows that a single pass is not handled twice.
    EXPECT_EQ(log.count("Speed = "), c.fires ? 1u : 0u) << c.kmh;
    if (c.kmh == 100.0f) {
        EXPECT_TRUE(log.contains("Speed = 100"));
    }
}

// 100 and 99.9 sit on either side of the limit and show that it is inclusive.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedGate,
                         ::testing::Values(SpeedCase{100.0f, true}, SpeedCase{99.9f, false},
                                           SpeedCase{180.0f, true}, SpeedCase{0.0f, false}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the speed is given
                             // in tenths: 99.9 becomes 999tenthsKmh.
                             std::string n = std::to_string(int(info.param.kmh * 10)) + "tenthsKmh";
                             return n;
                         });

TEST(CheckPointCollider, slowMotionLastsItsScaledTimeThenTheGateGoes) {
    GateScene s;
    // The handle turns false once the gate is destroyed, where a plain reference would dangle.
    vt::Handle<vt::Object> gate = &s.gate;
    EXPECT_FALSE(s.particles.activeSelf());
    s.vehicle->speed = 120;
    s.driveInto(s.gate);
    ASSERT_TRUE(s.fired());
    const double fired = s.now();
    const double realStart = s.world.time().unscaledTime;
    while (s.now() < fired + 0.95) s.frames(1);
    // At 0.95 scaled seconds the effect must still hold; the next 0.1 s carries the clock past the
    // full second.
    EXPECT_TRUE(s.fired());
    EXPECT_TRUE(gate);
    s.seconds(0.1);
    EXPECT_EQ(s.world.time().timeScale, 1.0f);
    EXPECT_FALSE(gate);  // the camera and particles went with it
    // One scaled second at 0.7 is about 1.43 s of real time.
    EXPECT_NEAR(s.world.time().unscaledTime - realStart, 1.0 / 0.7, 0.1);
}

TEST(CheckPointCollider, withReducedMotionAFastPassSlowsTimeButTheDrivingViewStays) {
    GateScene s;
    // The settings service arrives after the scene's first frame, so the gate has to look the
    // preference up at the pass, not at its start.
    s.world.addService(std::make_unique<vt::Settings>(s.world)).set(keys::ReducedMotion, 1);
    s.vehicle->speed = 120;
    s.driveInto(s.gate);
    EXPECT_TRUE(s.fired());
    EXPECT_FALSE(s.camera.activeSelf());
    EXPECT_TRUE(s.sound->isPlaying());
}

TEST(CheckPointCollider, aSlowPassLeavesTheGateArmedForAFasterOne) {
    GateScene s;
    s.vehicle->speed = 60;
    s.driveInto(s.gate);
    // Leaving first makes the second pass a fresh entry into the trigger.
    s.driveAway();
    EXPECT_FALSE(s.fired());
    s.vehicle->speed = 101;
    s.driveInto(s.gate);
    EXPECT_TRUE(s.fired());
}

TEST(CheckPointCollider, aPlayerWithoutAVehicleControllerPassesWithoutEffect) {
    GateScene s;
    // The walker has the right tag, so the absent controller is what is tested here.
    vt::Object& walker = s.makeBody("Walker", "Player");
    s.driveInto(s.gate, &walker);
    EXPECT_FALSE(s.fired());
    EXPECT_FALSE(s.camera.activeSelf());
}

TEST(CheckPointCollider, anUntaggedFastCarPassesWithoutEffect) {
    GateScene s;
    vt::Object& traffic = s.makeBody("Traffic", "Untagged");
    auto& car = traffic.addComponent<vt::VehicleController>();
    car.setEnabled(false);
    // Well above 100, so only the tag can keep the gate from firing.
    car.speed = 150;
    s.driveInto(s.gate, &traffic);
    EXPECT_FALSE(s.fired());
}

}  // namespace
}  // namespace game::test
