#pragma once
// Drives its object straight ahead along its own forward axis once told to.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class MoveScript : public vt::Behaviour {
    VT_TYPE(MoveScript)
public:
    static constexpr float kUnitsPerSecond = 3;
    bool IsMove = false;

    void update() override;
    void Move();
};

}  // namespace game
