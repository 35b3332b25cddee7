#pragma once
// A small world for the pieces that react to the player: a body tagged "Player" that the test
// moves by hand through real trigger volumes, and frames at 60 a second.
#include <string>

#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game::test {

constexpr double kFrame = 1.0 / 60;

struct TriggerRig {
    static constexpr vt::Vec3 kParking{0, 0, -500};  // far from everything

    vt::World world;
    vt::Object& player;

    TriggerRig();

    // A kinematic body with a 2 m box, parked.
    vt::Object& makeBody(const std::string& name, const std::string& tag);
    // A trigger box of `size` metres at `position`; static, or with a kinematic body when `moving`.
    vt::BoxCollider& addTrigger(vt::Object& object, vt::Vec3 position, float size = 4, bool moving = false);
    // Puts `body` at `at` and runs frames until a physics step has seen it there.
    void moveTo(vt::Object& body, vt::Vec3 at);

    void frames(int n);
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    double now() const { return world.time().time; }
};

}  // namespace game::test
