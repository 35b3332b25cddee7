#pragma once
// A diagnostic: logs its start, every frame, and where the pointer went down.
#include "platform/core/Behaviour.hpp"

namespace game {

class myscriptForCam : public vt::Behaviour {
    VT_TYPE(myscriptForCam)
public:
    void start() override;
    void update() override;
};

}  // namespace game
