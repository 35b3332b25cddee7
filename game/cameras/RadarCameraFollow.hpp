#pragma once
// The map camera: straight down over `target`, its heading and height easing towards the
// target's by the damping rates (at 0 it keeps its own and only slides across the ground).
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class RadarCameraFollow : public vt::Behaviour {
    VT_TYPE(RadarCameraFollow)
public:
    vt::Handle<vt::Object> target;  // handed over by setMapCamera
    float distance = 1.0f;
    float height = 1.0f;
    float rotationDamping = 0.0f;
    float heightDamping = 0.0f;

    void lateUpdate() override;
};

}  // namespace game
