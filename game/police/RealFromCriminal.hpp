#pragma once
// A trigger near the criminal that only notes the player's entry in the log.
#include "platform/core/Behaviour.hpp"

namespace game {

class RealFromCriminal : public vt::Behaviour {
    VT_TYPE(RealFromCriminal)
public:
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
