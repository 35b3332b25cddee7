// The slow-motion trigger, passed by a body moving through it on real physics.
#include <gtest/gtest.h>

#include "game/sound/HappySoundScript.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/sound/TriggerToPlaySound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

// Sets up a car in front of a trigger box, the two cameras and a cheering source. Tests move the
// car with driveTo() and read the time scale, the cameras and the source afterwards.
struct TriggerRig {
    vt::World world;
    vt::Object& car = world.createObject("Car");
    vt::VehicleController* controller = nullptr;
    vt::Object& cameraRig = world.createObject("CameraRig");
    vt::Object& slowCamera = world.createObject("SlowMotionCamera");
    vt::Object& trigger = world.createObject("SlowMotion");
    vt::Handle<vt::Object> triggerHandle;
    vt::AudioSource* cheers = nullptr;

    // The tag is a parameter so that the same setup can be passed by something other than the
    // player.
    explicit TriggerRig(const char* carTag = "Player") {
        car.setTag(carTag);
        car.transform().setPosition({0, 0.5f, -6});
        auto& body = car.addComponent<vt::Rigidbody>();
        // Kinematic, so forces and gravity do not move the car and it stays where driveTo() puts
        // it.
        body.setKinematic(true);
        car.addComponent<vt::BoxCollider>();
        controller = &car.addComponent<vt::VehicleController>();
        controller->isPlayerControlled = false;  // the test holds the boost itself

        cameraRig.setTag("RCC_Camera");
        slowCamera.setActive(false);

        auto& box = trigger.addComponent<vt::BoxCollider>();
        // Two units deep around z = 0, so it reaches from -1 to 1. The car's positions at -6 and 6
        // are clearly outside and 0 is inside.
        box.setSize({6, 4, 2});
        box.setTrigger(true);
        trigger.transform().setPosition({0, 0.5f, 0});
        auto& t = trigger.addComponent<game::TriggerToPlaySound>();
        t.SlowMotionCamera = slowCamera.handle();
        // Kept apart from the reference above, since the handle can still be asked once the
        // trigger has gone.
        triggerHandle = trigger.handle();

        auto& happyObject = world.createObject("HappySound");
        cheers = &happyObject.addComponent<vt::AudioSource>();
        cheers->setPlayOnAwake(false);
        auto& happy = happyObject.addComponent<game::HappySoundScript>();
        happy.audioSource = cheers;
        happy.happyAudioClips = {vt::AudioClip::fromSamples("cheer", std::vector<float>(48000, 0.2f))};
        // Runs only after everything is connected, so the components start with their references
        // in place and the car still outside.
        world.step(1.0 / 60);
    }
    // Moves the car to z and runs frames there: enough for physics steps even in slow motion.
    void driveTo(float z) {
        car.transform().setPosition({0, 0.5f, z});
        // At a time scale of 0.3, twelve frames are only 12 / 60 x 0.3 = 0.06 s of game time;
        // fewer might not leave room for the physics to notice the car.
        for (int i = 0; i < 12; ++i) world.step(1.0 / 60);
    }
};

TEST(SlowMotionTrigger, insideTimeSlowsAndTheSlowCameraTakesOver) {
    // The limit itself, a value just above it and one well above it, so a comparison that let 1.0
    // through would fail.
    for (float boost : {1.0f, 1.01f, 2.5f}) {
        TriggerRig rig;
        rig.controller->boostInput = boost;
        rig.driveTo(0);
        EXPECT_EQ(rig.world.time().timeScale, 0.3f);
        EXPECT_FALSE(rig.cameraRig.activeSelf());
        EXPECT_TRUE(rig.slowCamera.activeSelf());
        // Only a boost above 1 cheers: 1.0 is a car at rest on the nitro.
        EXPECT_EQ(rig.cheers->isPlaying(), boost > 1.0f) << boost;

        // Leaving on the far side undoes everything entering did: time, driving camera and slow
        // camera.
        rig.driveTo(6);
        EXPECT_EQ(rig.world.time().timeScale, 1.0f);
        EXPECT_TRUE(rig.cameraRig.activeSelf());
        EXPECT_FALSE(rig.slowCamera.activeSelf());
        EXPECT_FALSE(rig.triggerHandle);  // each trigger works once

        // Neither the slow 0.3 nor the normal 1.0, so a trigger acting on either edge would leave
        // a visible change.
        rig.world.setTimeScale(0.8f);
        rig.driveTo(0);  // a second pass through the same place does nothing
        EXPECT_EQ(rig.world.time().timeScale, 0.8f);
        EXPECT_TRUE(rig.cameraRig.activeSelf());
    }
}

TEST(SlowMotionTrigger, withReducedMotionTimeSlowsInTheDrivingView) {
    TriggerRig rig;
    // The setting is added after the rig's first frame, so the trigger has to look it up when the
    // car enters and not when it starts.
    rig.world.addService(std::make_unique<vt::Settings>(rig.world)).set(game::keys::ReducedMotion, 1);
    rig.driveTo(0);
    EXPECT_EQ(rig.world.time().timeScale, 0.3f);
    // The slowdown stays, but the camera switch is left out: the driving camera is on both inside
    // and after the trigger.
    EXPECT_TRUE(rig.cameraRig.activeSelf());
    EXPECT_FALSE(rig.slowCamera.activeSelf());
    rig.driveTo(6);
    EXPECT_EQ(rig.world.time().timeScale, 1.0f);
    EXPECT_TRUE(rig.cameraRig.activeSelf());
    EXPECT_FALSE(rig.triggerHandle);
}

TEST(SlowMotionTrigger, anyOtherTagChangesNothingOnEitherEdge) {
    TriggerRig rig("Traffic");
    // A boost that would make the player's car cheer, so the silence below is down to the tag
    // alone.
    rig.controller->boostInput = 2.5f;
    rig.driveTo(0);
    rig.driveTo(6);
    EXPECT_EQ(rig.world.time().timeScale, 1.0f);
    EXPECT_TRUE(rig.cameraRig.activeSelf());
    EXPECT_FALSE(rig.slowCamera.activeSelf());
    EXPECT_FALSE(rig.cheers->isPlaying());
    // A pass by another body does not use the trigger up; it is still there for the player.
    EXPECT_TRUE(rig.triggerHandle);
}

}  // namespace
