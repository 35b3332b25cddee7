#pragma once
// The trigger rig, driven the way the mission tests read: into a target's trigger and back out.
#include <vector>

#include "TriggerRig.hpp"
#include "game/sound/HappySoundScript.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"

namespace game::test {

struct MissionScene : TriggerRig {
    // Puts `body` (the player by default) inside the trigger of `target`.
    void driveInto(vt::Object& target, vt::Object* body = nullptr) {
        moveTo(body ? *body : player, target.transform().position());
    }
    // Back out to the parking spot.
    void driveAway(vt::Object* body = nullptr) { moveTo(body ? *body : player, kParking); }

    // The scene's cheering sound, each clip named for the effect that plays it.
    vt::AudioSource& addHappySound() {
        vt::Object& host = world.createObject("HappySound");
        auto& source = host.addComponent<vt::AudioSource>();
        source.setPlayOnAwake(false);
        auto& happy = host.addComponent<HappySoundScript>();
        happy.audioSource = &source;
        auto clip = [](const char* name) { return vt::AudioClip::fromSamples(name, std::vector<float>(4800, 0.1f)); };
        happy.EatSound = clip("eat");
        happy.WaterSplash = clip("splash");
        happy.NosPickJoy = clip("nitro");
        return source;
    }
};

}  // namespace game::test
