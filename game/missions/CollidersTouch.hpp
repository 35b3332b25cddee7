#pragma once
// Starts an animation (a barrier, a gate) when the player drives in.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CollidersTouch : public vt::Behaviour {
    VT_TYPE(CollidersTouch)
public:
    vt::Handle<vt::Object> Hardle;  // carries an animator, disabled until this fires

    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
