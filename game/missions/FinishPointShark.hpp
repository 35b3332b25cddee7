#pragma once
// The water finish: the splash, the ambience falls silent and the driving controls go at once;
// the gameplay controller hears of the completion 2 s later.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class TruckGamePlay;

class FinishPointShark : public vt::Behaviour {
    VT_TYPE(FinishPointShark)
public:
    vt::Handle<TruckGamePlay> gamePlay;  // looked up before the first frame

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

private:
    vt::Routine complete();
};

}  // namespace game
