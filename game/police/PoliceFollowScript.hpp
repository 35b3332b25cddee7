#pragma once
// Gives a police car's AI car driver the player's vehicle as its target every frame, and keeps
// the police reset point at hand for ResetPos.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class CarAI;
}

namespace game {

class PoliceFollowScript : public vt::Behaviour {
    VT_TYPE(PoliceFollowScript)
public:
    vt::Handle<vt::Object> jeep;  // its first child is the chased vehicle
    vt::Handle<vt::CarAI> CarAiScript;
    vt::Handle<vt::Object> PoliceCar;
    vt::Handle<vt::Object> PoliceCarResetPoint;

    void update() override;

    void ResetPos();

private:
    int searchIn_ = 0;  // frames until the next search for a missing reset point
};

}  // namespace game
