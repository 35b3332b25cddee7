#pragma once
// An empty marker behaviour.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class name : public vt::Behaviour {
    VT_TYPE(name)
};

}  // namespace game
