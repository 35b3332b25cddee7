#pragma once
// The trigger rig with an object named "GamePlayController" that records the level's ends.
#include <string>
#include <utility>

#include "TriggerRig.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/physics/Collision.hpp"

namespace game::test {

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

struct ChaseScene : TriggerRig {
    vt::Object& gameplay;
    EndRecorder& ends;

    ChaseScene();

    // A collision of `other` with `self`'s object, as the physics step reports one.
    static vt::Collision hitBy(vt::Object& other);
};

}  // namespace game::test
