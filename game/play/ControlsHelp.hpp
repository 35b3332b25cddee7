#pragma once
// What the controls do, shown over the first level a player ever starts while the countdown
// waits, then never again: the "firsttimeHelp" flag says it has been seen.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class ControlsHelp : public vt::Behaviour {
    VT_TYPE(ControlsHelp)
public:
    vt::Handle<vt::Object> panel;  // required: the help, hidden again after showFor seconds
    float showFor = 5.0f;

    void start() override;
    void Hide();
};

}  // namespace game
