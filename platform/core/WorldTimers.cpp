/*
 * Runs delayed method calls and waiting coroutines from one pool of timer slots. Calls and waits
 * are queued by due time, on scaled or real time, and runTimers takes out what is due and calls
 * the method, resumes the routine or destroys the target. A queue key matches its slot by seq, and
 * seq 0 marks a free slot, so stale keys are recognised and dropped. A routine reaches its next
 * wait through resumeRoutine, where WaitSeconds queues the timer that will resume it.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Assert.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/detail/WorldImpl.hpp"

namespace vt {

// ---- timers and routines ---------------------------------------------------------------------

void World::invoke(Behaviour& b, std::string_view method, double delay, double repeat) {
    if (!b.type().method(method)) {
        Log::warning(b.type().name + " cannot invoke unknown method \"" + std::string(method) + "\"");
        return;
    }
    if (b.destroying_) return;
    Impl& im = *impl_;
    auto& t = im.addTimer(Impl::TimerKind::Invoke, time_.time + std::max(0.0, delay));
    // A call queued from within the timer phase waits for the next frame. Otherwise a method that
    // invokes itself with delay 0 would be due again at once and keep the queue loop from ending.
    t.minFrame = im.inTimerPhase ? time_.frameCount + 1 : time_.frameCount;
    t.target = b.handleId();
    t.method = std::string(method);
    t.repeat = repeat;
}

// Only flags the timer; its key stays queued, and runTimerQueue frees the slot when that key comes
// up.
void World::cancelInvoke(const Behaviour& b, std::string_view method) {
    for (auto& t : impl_->timers)
        if (t.seq && t.kind == Impl::TimerKind::Invoke && t.target == b.handleId() && t.method == method)
            t.cancelled = true;
}

void World::cancelAllInvokes(const Behaviour& b) {
    for (auto& t : impl_->timers)
        if (t.seq && t.kind == Impl::TimerKind::Invoke && t.target == b.handleId()) t.cancelled = true;
}

// A one-shot call still counts while its own method runs, because its slot is freed after the
// call.
bool World::isInvoking(const Behaviour& b, std::string_view method) const {
    for (auto& t : impl_->timers)
        if (t.seq && !t.cancelled && t.kind == Impl::TimerKind::Invoke && t.target == b.handleId() &&
            t.method == method)
            return true;
    return false;
}

RoutineId World::startRoutine(Behaviour& b, Routine routine) {
    // The handle is owned here from now on, so each way out must destroy it or leave it to the
    // routines map.
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (b.destroying_ || !b.object().activeInHierarchy()) {
        // As on the phone: a routine cannot start on an inactive object.
        Log::warning("routine not started: " + b.object().path() + " is inactive");
        h.destroy();
        return {};
    }
    Impl& im = *impl_;
    std::uint32_t id = im.nextRoutine++;
    // On wrap-around 0 is skipped, because runningRoutine uses 0 for no routine.
    if (im.nextRoutine == 0) im.nextRoutine = 1;
    // Must be set before the first resume: a WaitSeconds reached in that step reads both from the
    // promise.
    h.promise().world = this;
    h.promise().id = id;
    im.routines[id] = {h, b.handleId(), false};
    // The first step runs right here, so a routine that ends without waiting yields an empty id.
    return resumeRoutine(id, h) ? RoutineId{id} : RoutineId{};
}

// Runs a routine to its next wait; one that finished or was stopped meanwhile goes.
bool World::resumeRoutine(std::uint32_t id, Routine::Handle h) {
    Impl& im = *impl_;
    const std::uint32_t outer = im.runningRoutine;  // a routine may start another
    im.runningRoutine = id;
    h.resume();
    im.runningRoutine = outer;
    // Looked up after the resume, since the step may have started other routines and rehashed the
    // map.
    auto it = im.routines.find(id);
    if (it != im.routines.end() && (h.done() || it->second.stopRequested)) {
        h.destroy();
        im.routines.erase(it);
        return false;
    }
    return true;
}

void World::stopRoutine(RoutineId id) {
    auto it = impl_->routines.find(id.value);
    if (it == impl_->routines.end()) return;
    if (impl_->runningRoutine == id.value) {
        it->second.stopRequested = true;  // finishes its current step, never resumes
        return;
    }
    // A waiting routine is destroyed at once. Its timer stays queued and does nothing when due, as
    // the id is no longer in the map.
    it->second.handle.destroy();
    impl_->routines.erase(it);
}

void World::stopRoutines(const Behaviour& b) {
    // stopRoutine erases from the map, which would break a loop over it, so the ids are collected
    // first.
    std::vector<std::uint32_t> ids;
    for (auto& [id, r] : impl_->routines)
        if (r.owner == b.handleId()) ids.push_back(id);
    for (std::uint32_t id : ids) stopRoutine(RoutineId{id});
}

void World::scheduleRoutine(std::uint32_t routineId, double seconds, bool realtime) {
    Impl& im = *impl_;
    const double now = realtime ? time_.unscaledTime : time_.time;
    auto& t = im.addTimer(Impl::TimerKind::Routine, now + std::max(0.0, seconds), realtime);
    // A wait lasts at least until the next frame: 0 seconds asked for in frame 10 resumes in frame
    // 11.
    t.minFrame = time_.frameCount + 1;
    t.routine = routineId;
}

// In due order, scaled timers first; what a timer schedules for now runs next frame.
void World::runTimers() {
    impl_->inTimerPhase = true;
    runTimerQueue(false);
    runTimerQueue(true);
    impl_->inTimerPhase = false;
}

void World::runTimerQueue(bool realtime) {
    Impl& im = *impl_;
    auto& queue = realtime ? im.realQueue : im.scaledQueue;
    const double now = realtime ? time_.unscaledTime : time_.time;
    std::vector<Impl::TimerKey> deferred;
    // The small tolerance absorbs rounding: a timer due at 0.1 + 0.2, stored as slightly over 0.3,
    // still fires when the clock reads 0.3.
    while (!queue.empty() && queue.top().due <= now + 1e-9) {
        Impl::TimerKey key = queue.top();
        queue.pop();
        Impl::Timer& t = im.timers[key.slot];
        if (t.seq != key.seq) continue;  // slot reused after cancel
        if (t.cancelled) {
            t.seq = 0;
            im.freeTimers.push_back(key.slot);
            continue;
        }
        if (t.minFrame > time_.frameCount) {
            // Set aside until the loop ends; pushed back now, it would be on top again and the
            // loop would not finish.
            deferred.push_back(key);
            continue;
        }
        // Copied out because the calls below may add timers, which can grow the vector and leave t
        // dangling.
        const Impl::TimerKind kind = t.kind;
        const HandleId target = t.target;
        bool keep = false;
        if (kind == Impl::TimerKind::Invoke) {
            Component* c = resolveComponent(target.index, target.generation);
            std::string method = t.method;
            if (c && !c->destroying_) {
                // Queued again before the call, so the call can cancel its own repeat.
                if (t.repeat > 0) {
                    // Counts from the previous due time, not from now, so repeats do not drift and
                    // missed ones are caught up. Due at 1.0 with repeat 0.5 and the clock at 2.1,
                    // it runs for 1.0, 1.5 and 2.0 in this frame and is next due at 2.5.
                    t.due += t.repeat;
                    t.seq = im.timerSeq++;
                    queue.push({t.due, t.seq, key.slot});
                    keep = true;
                }
                callMethod(*c, method);
            }
        } else if (kind == Impl::TimerKind::Routine) {
            const std::uint32_t rid = t.routine;
            // Freed before the resume, so the routine's next wait can take this slot.
            t.seq = 0;
            im.freeTimers.push_back(key.slot);
            auto it = im.routines.find(rid);
            if (it != im.routines.end() && !it->second.stopRequested) resumeRoutine(rid, it->second.handle);
            continue;
        } else if (kind == Impl::TimerKind::DestroyObject) {
            if (Object* o = resolveObject(target.index, target.generation)) markDestroy(*o);
        } else {
            if (Component* c = resolveComponent(target.index, target.generation)) destroy(*c);
        }
        if (!keep) {
            // Indexes the vector again instead of using t, which the call may have invalidated.
            im.timers[key.slot].seq = 0;
            im.freeTimers.push_back(key.slot);
        }
    }
    for (auto& k : deferred) queue.push(k);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().world->scheduleRoutine(h.promise().id, seconds, realtime);
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "an exception escaped a wait routine";
    try {
        // Rethrowing is allowed here because the language calls this function from inside a
        // handler; it lets the catch clauses tell what was thrown. Something not derived from
        // std::exception keeps the general text.
        throw;
    } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
    } catch (...) {
    }
    // Should the handler return, the routine ends here as if it had run to its end.
    VT_ASSERT(false, what);
}

}  // namespace vt
