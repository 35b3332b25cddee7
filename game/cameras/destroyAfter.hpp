#pragma once
// Removes its own object once it has lived its time.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class destroyAfter : public vt::Behaviour {
    VT_TYPE(destroyAfter)
public:
    float destroyTime = 5;  // seconds
    float timer = 0;

    void update() override;
};

}  // namespace game
