#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/detail/WorldImpl.hpp"

namespace vt {

using detail::kPhaseHook;
using detail::PhaseCount;
using detail::PhaseFixed;
using detail::PhaseLate;
using detail::PhaseUpdate;
using detail::runsBefore;

// ---- frame -----------------------------------------------------------------------------------

namespace {
struct CurrentScope {
    World* previous;
    explicit CurrentScope(World* w) : previous(detail::currentWorld()) { detail::currentWorld() = w; }
    ~CurrentScope() { detail::currentWorld() = previous ? previous : detail::currentWorld(); }
};
}  // namespace

void World::step(double frameSeconds) {
    CurrentScope scope(this);
    Impl& im = *impl_;
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    const double raw = std::min(frameSeconds, Time::kMaxFrameTime);
    const double dt = raw * double(time_.timeScale);
    ++time_.frameCount;
    time_.unscaledDelta = float(frameSeconds);
    time_.unscaledTime += frameSeconds;
    time_.frameDelta = float(dt);
    // Hooks run game code (UI handlers, scene loads) that may create a service.
    auto eachService = [&im](auto hook) {
        im.serviceWalk.clear();
        for (auto& s : im.services) im.serviceWalk.push_back(s.get());
        for (std::size_t i = 0, n = im.serviceWalk.size(); i < n; ++i) hook(*im.serviceWalk[i]);
    };
    eachService([](Service& s) { s.beginFrame(); });

    // 1. start: behaviours switched on while starts run get theirs in this phase too.
    while (!im.pendingStart.empty()) {
        std::vector<Behaviour*> batch = std::move(im.pendingStart);
        im.pendingStart.clear();
        std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
            return runsBefore(a->type().executionOrder, b->type().executionOrder, a->seq_, b->seq_);
        });
        for (Behaviour* b : batch) {
            b->startQueued_ = false;
            if (b->started_ || !b->isActiveAndEnabled() || !b->enabledCalled_) continue;
            b->started_ = true;
            const std::uint32_t hooks = b->type().hooks;
            for (int p = 0; p < PhaseCount; ++p) {
                if ((hooks & kPhaseHook[p]) && !b->inPhase_[p]) {
                    b->inPhase_[p] = true;
                    im.phases[p].items.push_back(b);
                    im.phases[p].dirty = true;
                }
            }
            if (hooks & HookStart) b->start();
        }
    }

    auto runPhase = [&](int p) {
        auto& list = im.phases[p];
        if (list.dirty) {
            std::erase_if(list.items, [p](Behaviour* b) {
                if (b->destroying_) { b->inPhase_[p] = false; return true; }
                return false;
            });
            std::stable_sort(list.items.begin(), list.items.end(), [](Behaviour* a, Behaviour* b) {
                return runsBefore(a->type().executionOrder, b->type().executionOrder, a->seq_, b->seq_);
            });
            list.dirty = false;
        }
        const std::size_t n = list.items.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = list.items[i];
            if (!b->enabledCalled_ || b->destroying_) continue;
            switch (p) {
                case PhaseFixed: b->fixedUpdate(); break;
                case PhaseUpdate: b->update(); break;
                default: b->lateUpdate(); break;
            }
        }
    };

    // 2. physics
    time_.time += dt;
    int steps = 0;
    while (steps < Time::kMaxFixedStepsPerFrame &&
           double(time_.fixedClock + 1) * Time::kFixedStep <= time_.time + 1e-9) {
        ++time_.fixedStepCount;
        ++time_.fixedClock;
        ++steps;
        time_.fixedTime = double(time_.fixedClock) * Time::kFixedStep;
        time_.inFixedStep = true;
        const float fdt = float(Time::kFixedStep);
        eachService([fdt](Service& s) { s.beforeFixedUpdate(fdt); });
        runPhase(PhaseFixed);
        eachService([fdt](Service& s) { s.afterFixedUpdate(fdt); });
        time_.inFixedStep = false;
    }
    if (double(time_.fixedClock + 1) * Time::kFixedStep <= time_.time + 1e-9) {
        // More than the frame may take: drop the backlog rather than spiral.
        time_.fixedClock = std::int64_t(std::floor(time_.time / Time::kFixedStep + 1e-9));
        time_.fixedTime = double(time_.fixedClock) * Time::kFixedStep;
    }

    // 3. update
    runPhase(PhaseUpdate);

    // 4. timers, in due order; what a timer schedules for now runs next frame.
    im.inTimerPhase = true;
    auto runQueue = [&](auto& queue, double now) {
        std::vector<Impl::TimerKey> deferred;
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
                deferred.push_back(key);
                continue;
            }
            Impl::TimerKind kind = t.kind;
            HandleId target = t.target;
            bool keep = false;
            if (kind == Impl::TimerKind::Invoke) {
                Component* c = resolveComponent(target.index, target.generation);
                std::string method = t.method;
                if (c && !c->destroying_) {
                    if (t.repeat > 0) {
                        t.due += t.repeat;
                        t.seq = im.timerSeq++;
                        queue.push({t.due, t.seq, key.slot});
                        keep = true;
                    }
                    callMethod(*c, method);
                }
            } else if (kind == Impl::TimerKind::Routine) {
                std::uint32_t rid = t.routine;
                t.seq = 0;
                im.freeTimers.push_back(key.slot);
                auto it = im.routines.find(rid);
                if (it != im.routines.end() && !it->second.stopRequested) {
                    im.runningRoutine = rid;
                    Routine::Handle h = it->second.handle;
                    h.resume();
                    im.runningRoutine = 0;
                    auto again = im.routines.find(rid);
                    if (again != im.routines.end() && (h.done() || again->second.stopRequested)) {
                        h.destroy();
                        im.routines.erase(again);
                    }
                }
                continue;
            } else if (kind == Impl::TimerKind::DestroyObject) {
                if (Object* o = resolveObject(target.index, target.generation)) markDestroy(*o);
            } else {
                if (Component* c = resolveComponent(target.index, target.generation)) destroy(*c);
            }
            if (!keep) {
                im.timers[key.slot].seq = 0;
                im.freeTimers.push_back(key.slot);
            }
        }
        for (auto& k : deferred) queue.push(k);
    };
    runQueue(im.scaledQueue, time_.time);
    runQueue(im.realQueue, time_.unscaledTime);
    im.inTimerPhase = false;

    // 5. lateUpdate
    runPhase(PhaseLate);

    // 6. render
    eachService([](Service& s) { s.render(); });

    // 7. end of frame: destroys take effect, then services (scene load, settings flush).
    flushDestroys();
    eachService([](Service& s) { s.endOfFrame(); });
}

void World::flushDestroys() {
    Impl& im = *impl_;
    while (!im.destroyQueue.empty() || !im.componentDestroyQueue.empty()) {
        std::vector<Component*> comps = std::move(im.componentDestroyQueue);
        im.componentDestroyQueue.clear();
        std::vector<Object*> objs = std::move(im.destroyQueue);
        im.destroyQueue.clear();
        std::vector<Component*> dead;
        std::vector<Object*> deadObjects;
        auto retire = [&](Component* c) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            dead.push_back(c);
        };
        for (Component* c : comps) retire(c);
        for (Object* o : objs) {
            // Children first, so a parent's destroyed hook still finds nothing half-gone above it.
            std::vector<Object*> order;
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* x = stack.back();
                stack.pop_back();
                order.push_back(x);
                for (Object* ch : x->children_) stack.push_back(ch);
            }
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                for (Component* c : (*it)->components_) retire(c);
                deadObjects.push_back(*it);
            }
        }
        // Drop the dead from the phase lists and the start queue before their memory goes.
        for (auto& list : im.phases) list.dirty = true;
        for (int p = 0; p < PhaseCount; ++p)
            std::erase_if(im.phases[p].items, [](Behaviour* b) { return b->destroying_; });
        std::erase_if(im.pendingStart, [](Behaviour* b) { return b->destroying_; });
        for (Component* c : dead) {
            Object* o = c->owner_;
            if (!o->destroying_) std::erase(o->components_, c);
            auto& slot = im.components[c->id_.index];
            ++slot.generation;
            im.freeComponents.push_back(c->id_.index);
            slot.component.reset();
        }
        for (Object* o : objs) {
            if (o->parent_ && !o->parent_->destroying_) std::erase(o->parent_->children_, o);
            else if (!o->parent_) std::erase(roots_, o);
        }
        for (Object* o : deadObjects) {
            auto& slot = im.objects[o->id_.index];
            ++slot.generation;
            im.freeObjects.push_back(o->id_.index);
            --liveObjects_;
            slot.object.reset();
        }
    }
}

}  // namespace vt
