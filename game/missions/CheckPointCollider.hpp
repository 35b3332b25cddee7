#pragma once
// The speed gate: a player passing at 100 km/h or more throws the game into slow motion for a
// moment, with a camera shot of the pass (not with reduced motion); then the gate removes itself.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CheckPointCollider : public vt::Behaviour {
    VT_TYPE(CheckPointCollider)
public:
    static constexpr float kGateSpeed = 100.0f;  // km/h
    static constexpr float kSlowMotionScale = 0.7f;

    vt::Handle<vt::Object> Particals;  // held off
    float SnapShotTime = 0.5f;
    float celebrationTime = 1;  // scaled seconds of slow motion
    vt::Handle<vt::Object> SnapChatCamera;

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

private:
    vt::Routine slowMotion();
};

}  // namespace game
