#pragma once
// A bare marker some route objects carry; it has no fields and does nothing.
#include "platform/core/Behaviour.hpp"

namespace game {

class CheckPointEvent : public vt::Behaviour {
    VT_TYPE(CheckPointEvent)
};

}  // namespace game
