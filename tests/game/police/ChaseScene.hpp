#pragma once
// A small world for the chase pieces: a player body tagged "Player" moved by hand through real
// trigger volumes, and an object named "GamePlayController" that records the level's ends.
#include <string>
#include <utility>

#include "platform/core/Behaviour.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collision.hpp"

namespace game::test {

constexpr double kFrame = 1.0 / 60;

// Stands in for the gameplay controller: counts the messages that end a level.
class EndRecorder : public vt::Behaviour {
    VT_TYPE(EndRecorder)
public:
    int gameOver = 0;
    int completed = 0;
    std::string reason;  // the last cause sent before an end
    void GameOver() { ++gameOver; }
    void FailReason(std::string why) { reason = std::move(why); }
    void JeepGameCompleted() { ++completed; }
};

struct ChaseScene {
    vt::World world;
    vt::Object& gameplay;
    EndRecorder& ends;
    vt::Object& player;

    ChaseScene();

    // A kinematic body with a 2 m box, parked far from everything.
    vt::Object& makeBody(const std::string& name, const std::string& tag);
    // A trigger box of `size` metres on `object`, which gets a kinematic body when `moving`.
    void addTrigger(vt::Object& object, vt::Vec3 position, float size = 4, bool moving = false);
    // Puts `body` at `at` and runs frames until a physics step has seen it.
    void moveTo(vt::Object& body, vt::Vec3 at);
    // A collision of `other` with `self`'s object, as the physics step reports one.
    static vt::Collision hitBy(vt::Object& other);

    void frames(int n);
    void seconds(double s) { frames(int(s / kFrame + 0.5)); }
    double now() const { return world.time().time; }
};

}  // namespace game::test
