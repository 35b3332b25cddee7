#pragma once
// The trigger rig, driven the way the mission tests read: into a target's trigger and back out.
#include "TriggerRig.hpp"

namespace game::test {

struct MissionScene : TriggerRig {
    // Puts `body` (the player by default) inside the trigger of `target`.
    void driveInto(vt::Object& target, vt::Object* body = nullptr) {
        moveTo(body ? *body : player, target.transform().position());
    }
    // Back out to the parking spot.
    void driveAway(vt::Object* body = nullptr) { moveTo(body ? *body : player, kParking); }
};

}  // namespace game::test
