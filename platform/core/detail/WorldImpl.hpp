#pragma once
// The world's private state, shared by the files that implement it.
#include <queue>
#include <unordered_map>
#include <vector>

#include "platform/core/FreeSlots.hpp"
#include "platform/core/World.hpp"

namespace vt {

namespace detail {
std::vector<World*>& worlds();
World*& currentWorld();

enum Phase { PhaseFixed, PhaseUpdate, PhaseLate, PhaseCount };
constexpr std::uint32_t kPhaseHook[PhaseCount] = {HookFixedUpdate, HookUpdate, HookLateUpdate};
}  // namespace detail

struct World::Impl {
    struct ObjectSlot {
        std::unique_ptr<Object> object;
        std::uint32_t generation = 1;
    };
    struct ComponentSlot {
        std::unique_ptr<Component> component;
        std::uint32_t generation = 1;
    };
    std::vector<ObjectSlot> objects;
    std::vector<std::uint32_t> freeObjects;
    std::vector<ComponentSlot> components;
    std::vector<std::uint32_t> freeComponents;
    std::uint64_t nextSeq = 1;

    struct PhaseList {
        std::vector<Behaviour*> items;
        bool dirty = false;
    };
    PhaseList phases[detail::PhaseCount];
    // Phase order: the type's execution order, then scene order.
    static bool runsBefore(const Behaviour* a, const Behaviour* b) {
        const int orderA = a->type().executionOrder, orderB = b->type().executionOrder;
        return orderA != orderB ? orderA < orderB : a->seq_ < b->seq_;
    }
    std::vector<Behaviour*> pendingStart;

    enum class TimerKind { Invoke, Routine, DestroyObject, DestroyComponent };
    struct Timer {
        double due = 0;
        std::uint64_t seq = 0;
        std::int64_t minFrame = 0;
        TimerKind kind = TimerKind::Invoke;
        HandleId target;
        std::string method;
        double repeat = -1;
        std::uint32_t routine = 0;
        bool cancelled = false;
        bool realtime = false;
    };
    struct TimerKey {
        double due;
        std::uint64_t seq;
        std::uint32_t slot;
        bool operator>(const TimerKey& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    std::vector<Timer> timers;
    std::vector<std::uint32_t> freeTimers;
    std::priority_queue<TimerKey, std::vector<TimerKey>, std::greater<>> scaledQueue, realQueue;
    std::uint64_t timerSeq = 1;
    bool inTimerPhase = false;

    // A new timer due at `due` (scaled or real time), queued; the caller fills in the rest.
    Timer& addTimer(TimerKind kind, double due, bool realtime = false) {
        const std::uint32_t slot = takeFreeSlot(timers, freeTimers);
        Timer& t = timers[slot];
        t = Timer{};
        t.seq = timerSeq++;
        t.kind = kind;
        t.due = due;
        t.realtime = realtime;
        (realtime ? realQueue : scaledQueue).push({t.due, t.seq, slot});
        return t;
    }

    struct RoutineState {
        Routine::Handle handle;
        HandleId owner;
        bool stopRequested = false;
    };
    std::unordered_map<std::uint32_t, RoutineState> routines;
    std::uint32_t nextRoutine = 1;
    std::uint32_t runningRoutine = 0;

    std::vector<Object*> destroyQueue;
    std::vector<Component*> componentDestroyQueue;

    struct SlottedService {
        FrameSlot slot;
        std::unique_ptr<Service> service;
    };
    std::vector<SlottedService> services;  // sorted by slot; one slot's services by creation
    std::vector<Service*> serviceWalk;                // the list a hook walks: it may grow meanwhile

    bool trackTransformChanges = false;
    std::vector<HandleId> changedTransforms;
};

// Hooks run game code (UI handlers, scene loads) that may create a service, so the walk is over
// a copy of the list.
template <class Hook>
void World::eachService(Hook hook) {
    Impl& im = *impl_;
    im.serviceWalk.clear();
    for (auto& s : im.services) im.serviceWalk.push_back(s.service.get());
    for (std::size_t i = 0, n = im.serviceWalk.size(); i < n; ++i) hook(*im.serviceWalk[i]);
}

}  // namespace vt
