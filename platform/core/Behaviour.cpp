/*
 * Forwards timers, coroutines, messages, time and random numbers to the world of the owning
 * object, passing the behaviour itself where a call is tied to it. It keeps no state of its own.
 * The behaviour needs an owner before it makes these calls, because world() goes through the owner
 * pointer.
 */
#include "platform/core/Behaviour.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace vt {

void Behaviour::invoke(std::string_view method, double delay) { world().invoke(*this, method, delay); }
void Behaviour::invokeRepeating(std::string_view method, double first, double every) {
    // Written as a negation so that NaN, which fails every comparison, also lands here: an
    // interval of 0, -1 or NaN gives one call after `first` seconds.
    if (!(every > 0)) {
        // An interval of 0 would call it without end inside one frame: call it once instead.
        Log::warning(type().name + ": invokeRepeating(\"" + std::string(method) +
                     "\") needs an interval above 0; it is called once");
        world().invoke(*this, method, first);
        return;
    }
    world().invoke(*this, method, first, every);
}
void Behaviour::cancelInvoke(std::string_view method) { world().cancelInvoke(*this, method); }
void Behaviour::cancelInvoke() { world().cancelAllInvokes(*this); }
bool Behaviour::isInvoking(std::string_view method) const { return world().isInvoking(*this, method); }
RoutineId Behaviour::startRoutine(Routine routine) { return world().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Behaviour::stopAllRoutines() { world().stopRoutines(*this); }
void Behaviour::sendMessage(Object& target, std::string_view method, const Arg& arg) const {
    world().sendMessage(target, method, arg);
}
const Time& Behaviour::time() const { return world().time(); }
Random& Behaviour::random() const { return world().random(); }

}  // namespace vt
