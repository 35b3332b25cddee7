#pragma once
// Hands the map camera its object to follow when enabled; the last one enabled wins.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class RadarCameraFollow;

class setMapCamera : public vt::Behaviour {
    VT_TYPE(setMapCamera)
public:
    vt::Handle<RadarCameraFollow> rccCameraFollow;

    void onEnable() override;
};

}  // namespace game
