#pragma once
// The start-line marker: celebrates when the countdown shows "Go", then removes itself.
#include "game/play/StartLineMarker.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CheckPointStart : public vt::Behaviour, public StartLineMarker {
    VT_TYPE(CheckPointStart)
public:
    vt::Handle<vt::Object> Particals;  // held off until the start
    float celebrationTime = 1;

    void start() override;

    void StartEvent() override;

private:
    vt::Routine celebrate();
};

}  // namespace game
