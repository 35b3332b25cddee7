#pragma once
// Walks an upright body: each physics step it eases the body's ground velocity towards the
// asked-for walk along its heading and turns it about the vertical, leaving the fall to gravity.
// The body (a Rigidbody with a capsule, usually) is held upright; whoever owns the character
// calls move() every frame.
#include "platform/core/Behaviour.hpp"

namespace vt {

class CharacterMotor : public Behaviour {
    VT_TYPE(CharacterMotor)
public:
    float walkSpeed = 4.0f;      // m/s at a full forward move
    float backSpeed = 2.0f;      // m/s at a full backward move
    float turnSpeed = 160.0f;    // degrees a second at a full turn
    float acceleration = 16.0f;  // m/s^2 towards the asked-for speed, also when stopping

    // forward and turn in -1..1, right positive; held until the next call.
    void move(float forward, float turn);
    void stop() { move(0, 0); }
    float forwardInput() const { return forward_; }
    float turnInput() const { return turn_; }

    void awake() override;
    void fixedUpdate() override;

private:
    float forward_ = 0;
    float turn_ = 0;
};

}  // namespace vt
