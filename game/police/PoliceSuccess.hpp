#pragma once
// A police car's body: the player's vehicle (or the player on foot) colliding with it fails the
// level.
#include "platform/core/Behaviour.hpp"

namespace game {

class PoliceSuccess : public vt::Behaviour {
    VT_TYPE(PoliceSuccess)
public:
    void onCollisionEnter(const vt::Collision& collision) override;
};

}  // namespace game
