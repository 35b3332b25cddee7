#pragma once
// Kept so that scenes naming it load; it does nothing of its own.
#include "platform/core/Behaviour.hpp"

namespace game {

class MoveToEnemyScript : public vt::Behaviour {
    VT_TYPE(MoveToEnemyScript)
};

}  // namespace game
