#pragma once
// Counts the triggers its object enters: the benchmark scene checks the physics did its work.
#include "platform/core/Behaviour.hpp"

namespace game {

class TriggerCounter : public vt::Behaviour {
    VT_TYPE(TriggerCounter)
public:
    int entries = 0;
    int exits = 0;
    vt::Vec3 launchVelocity{};  // given to the object's body at start
    void start() override;
    void onTriggerEnter(vt::Collider& other) override;
    void onTriggerExit(vt::Collider& other) override;
};

}  // namespace game
