#pragma once
// Lets a package (the vehicles) take part in every physics step without the world knowing it.
namespace vt {

class StepListener {
public:
    virtual ~StepListener() = default;
    // Start of the physics step, before any fixedUpdate: read player controls.
    virtual void beforeFixedUpdate(float /*dt*/) {}
    // After every fixedUpdate, just before the world steps: apply forces from the inputs.
    virtual void beforeStep(float /*dt*/) {}
    // After the step and the transform sync, before contacts are delivered.
    virtual void afterStep(float /*dt*/) {}
};

}  // namespace vt
