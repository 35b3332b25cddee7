#pragma once
// Spins its object steadily about its own vertical axis.
#include "platform/core/Behaviour.hpp"

namespace game {

class rotatecamera : public vt::Behaviour {
    VT_TYPE(rotatecamera)
public:
    float speed = 0;  // degrees a second

    void update() override;
};

}  // namespace game
