#pragma once
// A small world for mission pieces: a player body tagged "Player" that the test moves by hand
// through real trigger volumes, and helpers to build checkpoints and run frames.
#include <string>

#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game::test {

constexpr double kFrame = 1.0 / 60;

struct MissionScene {
    vt::World world;
    vt::Object& player;

    MissionScene();

    // A 4 m trigger box at `position`, static (no body).
    vt::BoxCollider& addTrigger(vt::Object& object, vt::Vec3 position);
    // A kinematic body with a 2 m box, away from every trigger.
    vt::Object& makeBody(const std::string& name, const std::string& tag);

    // Puts `body` inside the trigger of `target` and runs frames until a physics step has seen it.
    void driveInto(vt::Object& target, vt::Object* body = nullptr);
    // Back out to the parking spot, far from everything.
    void driveAway(vt::Object* body = nullptr);

    void frames(int n);
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    double now() const { return world.time().time; }
};

}  // namespace game::test
