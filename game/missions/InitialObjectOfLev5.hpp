#pragma once
// An empty marker behaviour of the level with index 5.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class InitialObjectOfLev5 : public vt::Behaviour {
    VT_TYPE(InitialObjectOfLev5)
};

}  // namespace game
