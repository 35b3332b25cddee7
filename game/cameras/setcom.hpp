#pragma once
// A marker tagged "setcomvalue" entering its trigger lightens the player's body to 400 for two
// seconds, then sets it to 1000.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Rigidbody;
}

namespace game {

class setcom : public vt::Behaviour {
    VT_TYPE(setcom)
public:
    static constexpr float kLight = 400.0f;
    static constexpr float kHeavy = 1000.0f;

    vt::Handle<vt::Rigidbody> rb;  // of the object tagged "Player", found at start

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;
    void wait();
};

}  // namespace game
