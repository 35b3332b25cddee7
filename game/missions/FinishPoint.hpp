#pragma once
// A finish line: the car brakes, the finish camera and particles come on, the car is held where
// it stopped, and the gameplay controller hears of the completion 4 s after the entry.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class FinishPoint : public vt::Behaviour {
    VT_TYPE(FinishPoint)
public:
    vt::Handle<vt::Object> GamePlay;  // carries the gameplay controller
    vt::Handle<vt::Object> finishcamera;
    vt::Handle<vt::Object> PlayerCar;  // the car that crossed; filled in on entry
    vt::Handle<vt::Object> BrakButton;
    vt::Handle<vt::Object> Particals;

    void onTriggerEnter(vt::Collider& other) override;

private:
    vt::Routine finish();
};

}  // namespace game
