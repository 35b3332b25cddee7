#pragma once
// A police car that steers itself straight at the player's vehicle: half a second after the
// start it takes the vehicle as its target, then closes in every frame, holding off inside 4 m
// and stopping its agent inside 3.5 m. Its trigger volume fails the level on the player's touch.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class NavAgent;
}

namespace game {

class PoliceCarNavMesh : public vt::Behaviour {
    VT_TYPE(PoliceCarNavMesh)
public:
    static constexpr float kHoldOff = 4.0f;  // closer than this it no longer moves in
    static constexpr float kStopAt = 3.5f;   // closer than this its agent stops

    vt::Handle<vt::Object> jeep;  // its first child is the chased vehicle
    vt::Handle<vt::NavAgent> Agent;
    vt::Handle<vt::Object> target;
    float speed = 0;  // metres a scaled second

    void start() override;
    void update() override;
    void onTriggerEnter(vt::Collider& other) override;

    void SetTarget();
};

}  // namespace game
