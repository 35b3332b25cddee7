#pragma once
// The door of a drop-off: when the walking passenger (tagged "Human") arrives, the walker stops,
// the door opens and the level completes 2 s later.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Animator;
}

namespace game {

class WappointCollisionScript : public vt::Behaviour {
    VT_TYPE(WappointCollisionScript)
public:
    vt::Handle<vt::Object> GameplayControler;
    vt::Handle<vt::Object> leftDoor;           // carries the door's animator
    vt::Handle<vt::Animator> otherAnimator;  // taken from leftDoor before the first frame

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

    void GameLevelComplete();
};

}  // namespace game
