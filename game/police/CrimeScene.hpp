#pragma once
// Kept so that scenes naming it load; it does nothing of its own.
#include "platform/core/Behaviour.hpp"

namespace game {

class CrimeScene : public vt::Behaviour {
    VT_TYPE(CrimeScene)
};

}  // namespace game
