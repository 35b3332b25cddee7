#pragma once
// Switches the showroom's turntable on when its object first starts.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class AutoSelection : public vt::Behaviour {
    VT_TYPE(AutoSelection)
public:
    vt::Handle<vt::Object> RotationObj;
    vt::Handle<vt::Object> CoinsImageOnOff;  // not read
    int Count = 0;                           // not read

    void start() override;
};

}  // namespace game
