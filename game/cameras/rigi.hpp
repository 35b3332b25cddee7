#pragma once
// A marker some vehicle bodies carry. Its physics-step hook is empty, so it hooks nothing.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class rigi : public vt::Behaviour {
    VT_TYPE(rigi)
};

}  // namespace game
