#pragma once
// Spins its wheel while the scene's first vehicle moves at 1 km/h or more.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class VehicleController;
}

namespace game {

class WheelRotation : public vt::Behaviour {
    VT_TYPE(WheelRotation)
public:
    static constexpr float kDegreesPerSecond = 720;
    static constexpr float kMovingFrom = 1;  // km/h
    vt::Handle<vt::VehicleController> Speed;

    void start() override;
    void update() override;
};

}  // namespace game
