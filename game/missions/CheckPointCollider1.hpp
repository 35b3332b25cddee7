#pragma once
// A respawn-point trigger: each pass of the player moves the gameplay controller's respawn point
// here.
#include "platform/core/Behaviour.hpp"

namespace game {

class CheckPointCollider1 : public vt::Behaviour {
    VT_TYPE(CheckPointCollider1)
public:
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
