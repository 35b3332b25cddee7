#pragma once
// Asks the application for 600 frames a second once the boot scene starts: as fast as the device
// draws.
#include "platform/core/Behaviour.hpp"

namespace game {

class FrameSetting : public vt::Behaviour {
    VT_TYPE(FrameSetting)
public:
    static constexpr int kTargetFrameRate = 600;

    void start() override;
};

}  // namespace game
