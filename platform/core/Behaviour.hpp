#pragma once
// Base of every game behaviour. Hooks are only called on types that override them.
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/core/Routine.hpp"

namespace vt {

class Collider;
struct Collision;
struct Time;
class Random;

class Behaviour : public Component {
public:
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onPressed() {}
    virtual void onAfterRender() {}

    // Named methods of this behaviour's type, after a delay in scaled seconds.
    void invoke(std::string_view method, double delay);
    void invokeRepeating(std::string_view method, double first, double every);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Calls the named method on every behaviour of `target` that declares it.
    void sendMessage(Object& target, std::string_view method, const Arg& arg = {}) const;

    const Time& time() const;
    Random& random() const;
    bool started() const { return started_; }

private:
    friend class World;
    bool started_ = false;
    bool startQueued_ = false;
    bool inPhase_[4] = {false, false, false, false};  // listed in a phase's vector
};

}  // namespace vt
