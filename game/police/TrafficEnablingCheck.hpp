#pragma once
// In a level whose traffic is fatal: arms the traffic check of the vehicles it names when the
// level starts.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class AvoidFromTrafficScript;

class TrafficEnablingCheck : public vt::Behaviour {
    VT_TYPE(TrafficEnablingCheck)
public:
    vt::Handle<AvoidFromTrafficScript> Jeep1;
    vt::Handle<AvoidFromTrafficScript> Jeep2;
    vt::Handle<AvoidFromTrafficScript> Jeep3;
    vt::Handle<AvoidFromTrafficScript> Jeep4;
    vt::Handle<AvoidFromTrafficScript> Jeep5;

    void start() override;
};

}  // namespace game
