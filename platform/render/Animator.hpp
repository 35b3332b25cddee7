#pragma once
// Plays an AnimatorController on its object's local transform. Every frame while it is enabled on
// an active object it takes the first transition of the current state whose conditions hold,
// advances the state's clip and poses the transform. A disabled animator freezes: the pose stays
// where it was, and enabling it again goes on from there.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/render/AnimatorController.hpp"

namespace vt {

class Animator : public Behaviour {
    VT_TYPE(Animator)
public:
    AnimatorController controller;
    float speed = 1.0f;  // multiplies every state's speed

    // Unknown parameters log one line; a read of one gives 0.
    void setFloat(std::string_view parameter, float value);
    float getFloat(std::string_view parameter) const;
    bool hasParameter(std::string_view parameter) const { return controller.parameterIndex(parameter) >= 0; }

    // Jumps to a state, from its start. An unknown name logs one line and changes nothing.
    void play(std::string_view state);
    // The current state's name; empty when the controller is unusable.
    const std::string& currentState() const;
    bool isInState(std::string_view state) const { return currentState() == state; }
    float stateTime() const { return stateTime_; }
    // Starts over from the controller as it is now: its parameters' values and default state.
    void reset();

    void update() override;
    // One frame of the animator: transition, advance, pose.
    void advance(float dt);

private:
    bool ready() const;
    void applyPose();

    mutable bool prepared_ = false;
    mutable bool usable_ = false;
    mutable std::vector<float> values_;
    mutable int state_ = -1;
    float stateTime_ = 0;
};

}  // namespace vt
