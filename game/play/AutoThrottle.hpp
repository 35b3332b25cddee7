#pragma once
// Auto-accelerate: with the preset on, the throttle of every vehicle the player drives is held
// fully open while neither the brake nor the handbrake is held. Braking still stops the car and,
// held at a standstill, still backs it up; letting go drives on forwards. Whatever holds a car
// still (the countdown) holds it as before.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class VehicleController;
}

namespace game {

class AutoThrottle : public vt::Behaviour {
    VT_TYPE(AutoThrottle)
public:
    void start() override;
    // Runs after the player's controls are read into the vehicles and before their forces apply.
    void fixedUpdate() override;

    bool active() const { return on_; }

private:
    bool on_ = false;
    // Looked up again each second, so a vehicle switched on later (a body swap, a farm vehicle)
    // is found without walking the scene every step.
    std::vector<vt::Handle<vt::VehicleController>> cars_;
    double lookedUp_ = -1e9;
};

}  // namespace game
