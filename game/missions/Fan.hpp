#pragma once
// A turning fan that ends the level when the player touches it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Fan : public vt::Behaviour {
    VT_TYPE(Fan)
public:
    static constexpr float kDegreesPerSecond = 18;
    vt::Handle<vt::Object> TruckGamePlay;  // carries the gameplay controller

    void update() override;
    void onTriggerEnter(vt::Collider& other) override;
};

}  // namespace game
