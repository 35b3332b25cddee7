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

namespace {
struct CurrentScope {
    World* previous;
    explicit CurrentScope(World* w) : previous(detail::currentWorld()) { detail::currentWorld() = w; }
    ~CurrentScope() { detail::currentWorld() = previous ? previous : detail::currentWorld(); }
};
}  // namespace

void World::step(double frameSeconds) {
    CurrentScope scope(this);
    const double dt = beginFrame(frameSeconds);
    runStarts();
    runFixedSteps(dt);
    runUpdates();
    runTimers();
    runLateUpdates();
    runRenderHooks();
    endFrame();
}

// The frame's scaled step is fixed here: a time-scale change made during the frame waits a frame.
double World::beginFrame(double frameSeconds) {
    if (!(frameSeconds >= 0)) frameSeconds = 0;
    const double dt = std::min(frameSeconds, Time::kMaxFrameTime) * double(time_.timeScale);
    ++time_.frameCount;
    time_.unscaledDelta = float(frameSeconds);
    time_.unscaledTime += frameSeconds;
    time_.frameDelta = float(dt);
    eachService([](Service& s) { s.beginFrame(); });
    return dt;
}

// Behaviours switched on while starts run get theirs in this phase too.
void World::runStarts() {
    Impl& im = *impl_;
    while (!im.pendingStart.empty()) {
        std::vector<Behaviour*> batch = std::move(im.pendingStart);
        im.pendingStart.clear();
        std::stable_sort(batch.begin(), batch.end(), Impl::runsBefore);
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
}

// The scaled clock advances by the frame's step, then whole fixed steps catch up with it.
void World::runFixedSteps(double dt) {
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
        runPhase<PhaseFixed>();
        eachService([fdt](Service& s) { s.afterFixedUpdate(fdt); });
        time_.inFixedStep = false;
    }
    if (double(time_.fixedClock + 1) * Time::kFixedStep <= time_.time + 1e-9) {
        // More than the frame may take: drop the backlog rather than spiral.
        time_.fixedClock = std::int64_t(std::floor(time_.time / Time::kFixedStep + 1e-9));
        time_.fixedTime = double(time_.fixedClock) * Time::kFixedStep;
    }
}

void World::runUpdates() { runPhase<PhaseUpdate>(); }

void World::runLateUpdates() { runPhase<PhaseLate>(); }

// The render service draws each camera and then calls afterRender for its object.
void World::runRenderHooks() {
    eachService([](Service& s) { s.render(); });
}

void World::afterRender(Object& cameraObject) {
    for (Component* c : std::vector<Component*>(cameraObject.components_)) {
        if (!c->type().isBehaviour || !(c->type().hooks & HookAfterRender)) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (b->started_ && b->isActiveAndEnabled()) b->onAfterRender();
    }
}

// One list per phase holds only the behaviours that override its hook; it is put back in
// order when a start or a destroy changed it, not every frame.
template <int P>
void World::runPhase() {
    auto& list = impl_->phases[P];
    if (list.dirty) {
        std::erase_if(list.items, [](Behaviour* b) {
            if (b->destroying_) {
                b->inPhase_[P] = false;
                return true;
            }
            return false;
        });
        std::stable_sort(list.items.begin(), list.items.end(), Impl::runsBefore);
        list.dirty = false;
    }
    const std::size_t n = list.items.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = list.items[i];
        if (!b->enabledCalled_ || b->destroying_) continue;
        if constexpr (P == PhaseFixed) b->fixedUpdate();
        else if constexpr (P == PhaseUpdate) b->update();
        else b->lateUpdate();
    }
}

}  // namespace vt
