#pragma once
// Spins rotor blades about their own vertical axis.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class HelicopterWingsRotation : public vt::Behaviour {
    VT_TYPE(HelicopterWingsRotation)
public:
    float Speed = 0;  // degrees a second

    void update() override;
};

}  // namespace game
