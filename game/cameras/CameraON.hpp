#pragma once
// A cut-away trigger: the player driving in switches on a camera and runs half-speed slow motion
// for 1.3 scaled seconds, hiding `TransparentCar` meanwhile. Reduced motion keeps the slow motion
// and leaves out the camera.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CameraON : public vt::Behaviour {
    VT_TYPE(CameraON)
public:
    static constexpr float kSlowMotion = 0.5f;
    static constexpr double kSeconds = 1.3;  // scaled

    vt::Handle<vt::Object> CameraOnOff;
    vt::Handle<vt::Object> TransparentCar;

    void onTriggerEnter(vt::Collider& other) override;
    vt::Routine CameraSlomo();

private:
    bool cutAway_ = true;  // off with reduced motion: the slow motion runs in the driving view
};

}  // namespace game
