#pragma once
// Switches an object on while its vehicle's brake or handbrake is held and off otherwise: the lit
// rear lamps of a car, drawn over its dark ones.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {

class VehicleController;

class BrakeLights : public Behaviour {
    VT_TYPE(BrakeLights)
public:
    Handle<VehicleController> vehicle;
    Handle<Object> lights;
    float threshold = 0.05f;  // pedal travel that counts as braking

    void start() override;
    void update() override;

private:
    void show();
};

}  // namespace vt
