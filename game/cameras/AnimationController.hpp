#pragma once
// Starts its object's animator running backwards.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class AnimationController : public vt::Behaviour {
    VT_TYPE(AnimationController)
public:
    void start() override;
    // Bound in the editor; it has nothing to do.
    void ReverseAnimation() {}
};

}  // namespace game
