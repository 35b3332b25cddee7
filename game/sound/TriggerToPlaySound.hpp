#pragma once
// A one-shot slow-motion trigger: while the player is inside, time runs at 0.3 and the
// slow-motion camera replaces the vehicle camera (not with reduced motion); entering with boost
// also cheers. Leaving puts everything back and removes the trigger.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class VehicleController;
}

namespace game {

class HappySoundScript;

class TriggerToPlaySound : public vt::Behaviour {
    VT_TYPE(TriggerToPlaySound)
public:
    vt::Handle<HappySoundScript> happy;
    vt::Handle<vt::VehicleController> carController;
    vt::Handle<vt::Object> SlowMotionCamera;
    vt::Handle<vt::Object> RCC_Camera;  // tagged "RCC_Camera" when not set

    void start() override;
    void update() override;
    void onTriggerEnter(vt::Collider& other) override;
    void onTriggerExit(vt::Collider& other) override;
};

}  // namespace game
