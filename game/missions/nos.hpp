#pragma once
// A leftover holder on some vehicles; nothing depends on it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Math.hpp"

namespace game {

class nos : public vt::Behaviour {
    VT_TYPE(nos)
public:
    vt::Quat rotationcar;
};

}  // namespace game
