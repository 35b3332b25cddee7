#pragma once
// Starts its object's animator when the player arrives.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class MyAnimationControl : public vt::Behaviour {
    VT_TYPE(MyAnimationControl)
public:
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
