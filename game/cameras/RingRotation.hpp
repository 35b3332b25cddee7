#pragma once
// Turns a ring about any of its own axes, one axis after the other, either way round.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class RingRotation : public vt::Behaviour {
    VT_TYPE(RingRotation)
public:
    float speed = 10;  // degrees a second
    bool x = false;
    bool y = false;
    bool z = false;
    bool inverse = false;

    void update() override;
};

}  // namespace game
