/*
 * Each update hands the frame's time to advance, which picks the state, moves the clip time and
 * poses the transform. The entry points that need the parameter values or the current state go
 * through ready() first, which validates the controller once and fills both. After that, the name
 * lookups in advance can index without checks, because validation has proved that every name leads
 * somewhere.
 */
#include "platform/render/Animator.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace vt {

void Animator::declare(TypeDecl<Animator>& d) {
    VT_FIELD(d, controller);
    VT_FIELD(d, speed);
    // After the behaviours' update, so a parameter set this frame takes effect this frame.
    d.executionOrder(1000);
}
VT_DEFINE_TYPE(Animator)

// The runtime state starts from the controller the first time it is needed, so code that builds
// a controller after addComponent still gets its parameters and default state.
bool Animator::ready() const {
    // The flag is set before validation, so an unusable controller is logged once and not every
    // frame; only reset() makes it try again.
    if (!prepared_) {
        prepared_ = true;
        const std::string problem = controller.validate();
        usable_ = problem.empty();
        if (!usable_) {
            Log::error(object().path() + ": Animator: controller " + problem + "; the animator does nothing");
            return false;
        }
        // values_ runs parallel to controller.parameters, so an index from parameterIndex fits
        // both. Changing the parameter list later needs a reset() to bring them back in step.
        values_.clear();
        for (const auto& [name, value] : controller.parameters) values_.push_back(value);
        state_ = controller.defaultStateIndex();
    }
    return usable_;
}

void Animator::setFloat(std::string_view parameter, float value) {
    if (!ready()) return;
    const int i = controller.parameterIndex(parameter);
    if (i < 0) {
        Log::warning(object().path() + ": Animator.setFloat: no parameter \"" + std::string(parameter) + "\"");
        return;
    }
    values_[std::size_t(i)] = value;
}

float Animator::getFloat(std::string_view parameter) const {
    if (!ready()) return 0.0f;
    const int i = controller.parameterIndex(parameter);
    if (i < 0) {
        Log::warning(object().path() + ": Animator.getFloat: no parameter \"" + std::string(parameter) + "\"");
        return 0.0f;
    }
    return values_[std::size_t(i)];
}

void Animator::play(std::string_view state) {
    if (!ready()) return;
    const int i = controller.stateIndex(state);
    if (i < 0) {
        Log::warning(object().path() + ": Animator.play: no state \"" + std::string(state) + "\"");
        return;
    }
    state_ = i;
    stateTime_ = 0;
}

const std::string& Animator::currentState() const {
    // A static empty string, because the method returns a reference that must outlive the call.
    static const std::string none;
    if (!ready() || state_ < 0) return none;
    return controller.states[std::size_t(state_)].name;
}

// Values and state are rebuilt by the next call that reaches ready(), and the transform keeps its
// pose until the next advance.
void Animator::reset() {
    prepared_ = false;
    stateTime_ = 0;
}

void Animator::update() { advance(time().deltaTime()); }

void Animator::advance(float dt) {
    if (!ready()) return;
    const std::string& current = controller.states[std::size_t(state_)].name;
    for (const AnimatorTransition& t : controller.transitions) {
        // An "Any" transition skips the state it leads to; otherwise it would restart that state
        // on every frame its conditions hold. A transition that names the current state as both
        // ends does restart it.
        const bool fromHere = t.from == current || (t.from == AnimatorTransition::kAny && t.to != current);
        if (!fromHere) continue;
        bool all = true;
        for (const AnimatorCondition& c : t.conditions)
            all = all && c.holds(values_[std::size_t(controller.parameterIndex(c.parameter))]);
        // At most one transition is taken per call, and list order is the priority. The new state
        // starts at 0 and still receives this frame's dt below.
        if (all) {
            state_ = controller.stateIndex(t.to);
            stateTime_ = 0;
            break;
        }
    }
    const AnimatorState& s = controller.states[std::size_t(state_)];
    stateTime_ += dt * s.speed * speed;
    const float length = s.clip.length();
    if (s.loop && length > 0) {
        // fmod keeps the sign of the time: with length 2, a time of 2.5 becomes 0.5, and -0.5
        // stays -0.5 until the next line lifts it to 1.5.
        stateTime_ = std::fmod(stateTime_, length);
        if (stateTime_ < 0) stateTime_ += length;  // a state played backwards
    } else {
        // A clip that does not loop holds its last pose, or its first when played backwards. A
        // looping clip of length 0 also lands here, as fmod by 0 gives NaN.
        stateTime_ = clampv(stateTime_, 0.0f, length);
    }
    applyPose();
}

void Animator::applyPose() {
    const AnimatorState& s = controller.states[std::size_t(state_)];
    const float t = stateTime_;
    Transform& tr = transform();
    // An empty track leaves its part of the transform alone, including whatever an earlier state
    // put there.
    if (!s.clip.position.empty()) tr.setLocalPosition(TransformClip::sample(s.clip.position, t));
    if (!s.clip.rotation.empty()) tr.setLocalRotation(Quat::euler(TransformClip::sample(s.clip.rotation, t)));
    if (!s.clip.scale.empty()) tr.setLocalScale(TransformClip::sample(s.clip.scale, t));
}

}  // namespace vt
