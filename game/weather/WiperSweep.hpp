#pragma once
// The wiper blade on the screen: while shown it sweeps across and back, frame by frame like the
// wipe it stands for.
#include "platform/core/Behaviour.hpp"

namespace game {

class WiperSweep : public vt::Behaviour {
    VT_TYPE(WiperSweep)
public:
    int framesPerPass = 50;
    float from = -0.1f;  // anchor x at each end of a pass, fractions of the screen
    float to = 1.1f;
    float width = 0.06f;

    void onEnable() override;
    void update() override;

    float anchorX() const;

private:
    void place();
    int frame_ = 0;
};

}  // namespace game
