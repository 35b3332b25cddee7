#pragma once
// Placed on race levels; the race is decided by the finish line (LevControllerT).
#include "platform/core/Behaviour.hpp"

namespace game {

class RaceLevController : public vt::Behaviour {
    VT_TYPE(RaceLevController)
};

}  // namespace game
