#pragma once
// A vehicle whose body changes on the way: it counts the markers tagged "Collider" it passes and
// runs a fixed script. The first marker swaps the starting body for the second model a second
// later, the third swaps that for the third model; the second and fourth only count. The vehicle
// controller, physics, inputs and camera stay as they are; only the body and wheel models change.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class VehicleController;
}

namespace game {

class CarChanging : public vt::Behaviour {
    VT_TYPE(CarChanging)
public:
    static constexpr double kSwapDelay = 1.0;  // scaled seconds from the marker to the swap

    int Count = 1;  // the next case to run
    vt::Handle<vt::Object> ModelCar_1, ModelCar_2;
    vt::Handle<vt::Object> FL1, FR1, RL1, RR1;
    vt::Handle<vt::Object> FL2, FR2, RL2, RR2;
    vt::Handle<vt::VehicleController> MainParent;
    vt::Handle<vt::Object> MainParentChasis;

    void onTriggerEnter(vt::Collider& other) override;

    void DisableWheels();

private:
    vt::Routine Case_1();
    vt::Routine Case_3();
};

}  // namespace game
