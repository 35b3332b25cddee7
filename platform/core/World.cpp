#include "core/World.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "core/Log.hpp"

namespace vt {

namespace {
std::vector<World*>& worlds() {
    static std::vector<World*> w{nullptr};  // id 0 is the null handle's world
    return w;
}
World* gCurrent = nullptr;

enum Phase { PhaseFixed, PhaseUpdate, PhaseLate, PhaseCount };
constexpr std::uint32_t kPhaseHook[PhaseCount] = {HookFixedUpdate, HookUpdate, HookLateUpdate};

bool runsBefore(const Component* a, const Component* b, int orderA, int orderB, std::uint64_t seqA,
                std::uint64_t seqB) {
    (void)a;
    (void)b;
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

namespace detail {
Object* resolveObject(std::uint32_t world, std::uint32_t index, std::uint32_t generation) {
    auto& w = worlds();
    if (world >= w.size() || !w[world]) return nullptr;
    return w[world]->resolveObject(index, generation);
}
Component* resolveComponent(std::uint32_t world, std::uint32_t index, std::uint32_t generation) {
    auto& w = worlds();
    if (world >= w.size() || !w[world]) return nullptr;
    return w[world]->resolveComponent(index, generation);
}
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
    PhaseList phases[PhaseCount];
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

    std::vector<std::unique_ptr<Service>> services;  // sorted by phaseOrder
    std::vector<Service*> serviceWalk;                // the list a hook walks: it may grow meanwhile

    bool trackTransformChanges = false;
    std::vector<HandleId> changedTransforms;
};

World::World(std::uint64_t seed) : random_(seed), impl_(std::make_unique<Impl>()) {
    id_ = std::uint32_t(worlds().size());
    worlds().push_back(this);
    gCurrent = this;
    TypeRegistry::resetStatics();
}

World::~World() {
    World* previous = gCurrent;
    gCurrent = this;
    // Tear down in reverse scene order without hooks that reach other objects' timers.
    for (Object* r : std::vector<Object*>(roots_)) markDestroy(*r);
    for (Object* r : roots_) r->survivesLoad_ = false;
    auto& q = impl_->destroyQueue;
    while (!q.empty() || !impl_->componentDestroyQueue.empty()) {
        auto objs = std::move(q);
        q.clear();
        auto comps = std::move(impl_->componentDestroyQueue);
        impl_->componentDestroyQueue.clear();
        for (Component* c : comps) {
            if (c->enabledCalled_) { c->enabledCalled_ = false; c->onDisable(); }
            if (c->awoken_) c->onDestroy();
        }
        for (Object* o : objs) {
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* x = stack.back();
                stack.pop_back();
                for (Component* c : x->components_) {
                    if (c->enabledCalled_) { c->enabledCalled_ = false; c->onDisable(); }
                    if (c->awoken_) c->onDestroy();
                }
                for (Object* ch : x->children_) stack.push_back(ch);
            }
        }
    }
    for (auto& [id, r] : impl_->routines)
        if (r.handle) r.handle.destroy();
    impl_->routines.clear();
    // Components first (they may still look at their object), then objects.
    for (auto& s : impl_->components) s.component.reset();
    for (auto& s : impl_->objects) s.object.reset();
    impl_->services.clear();
    worlds()[id_] = nullptr;
    gCurrent = previous == this ? nullptr : previous;
    if (!gCurrent)
        for (auto it = worlds().rbegin(); it != worlds().rend(); ++it)
            if (*it) { gCurrent = *it; break; }
}

World* World::current() { return gCurrent; }

Object* World::resolveObject(std::uint32_t index, std::uint32_t generation) const {
    if (index >= impl_->objects.size()) return nullptr;
    auto& s = impl_->objects[index];
    return s.generation == generation ? s.object.get() : nullptr;
}

Component* World::resolveComponent(std::uint32_t index, std::uint32_t generation) const {
    if (index >= impl_->components.size()) return nullptr;
    auto& s = impl_->components[index];
    return s.generation == generation ? s.component.get() : nullptr;
}

// ---- objects ---------------------------------------------------------------------------------

Object& World::createObjectUnbuilt(std::string name, Object* parent) {
    std::uint32_t index;
    if (!impl_->freeObjects.empty()) {
        index = impl_->freeObjects.back();
        impl_->freeObjects.pop_back();
    } else {
        index = std::uint32_t(impl_->objects.size());
        impl_->objects.emplace_back();
    }
    auto& slot = impl_->objects[index];
    slot.object.reset(new Object());
    Object& o = *slot.object;
    o.name_ = std::move(name);
    o.world_ = this;
    o.id_ = {id_, index, slot.generation};
    o.seq_ = impl_->nextSeq++;
    o.transform_.owner_ = &o;
    o.parent_ = parent;
    if (parent) parent->children_.push_back(&o);
    else roots_.push_back(&o);
    ++liveObjects_;
    return o;
}

Object& World::createObject(std::string name, Object* parent) {
    Object& o = createObjectUnbuilt(std::move(name), parent);
    activateTree(o);
    return o;
}

void World::activateTree(Object& root) {
    std::vector<Object*> stack{&root};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        o->built_ = true;
        for (Object* c : o->children_) stack.push_back(c);
    }
    bool want = root.activeSelf_ && (!root.parent_ || root.parent_->activeInHierarchy_) && !root.destroying_;
    if (want) onActiveChanged(root, true);
}

Component& World::addComponent(Object& o, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    std::uint32_t index;
    if (!impl_->freeComponents.empty()) {
        index = impl_->freeComponents.back();
        impl_->freeComponents.pop_back();
    } else {
        index = std::uint32_t(impl_->components.size());
        impl_->components.emplace_back();
    }
    auto& slot = impl_->components[index];
    c->owner_ = &o;
    c->id_ = {id_, index, slot.generation};
    c->seq_ = impl_->nextSeq++;
    Component& ref = *c;
    slot.component = std::move(c);
    o.components_.push_back(&ref);
    if (o.built_ && o.activeInHierarchy_ && !o.destroying_) activateComponent(ref);
    return ref;
}

Component& Object::addComponent(const TypeInfo& type) { return world_->addComponent(*this, type); }

Object::~Object() = default;

bool Object::componentDestroying(const Component* c) { return c->destroying_; }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!built_ || destroying_) return;
    bool want = active && (!parent_ || parent_->activeInHierarchy_);
    if (want != activeInHierarchy_) world_->onActiveChanged(*this, want);
}

std::string Object::path() const {
    std::string p;
    for (const Object* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

void World::onActiveChanged(Object& o, bool nowActive) {
    if (o.destroying_) return;
    bool want = nowActive && o.activeSelf_ && o.built_;
    if (want == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = want;
    // Snapshot: hooks may add components or children.
    std::vector<Component*> comps = o.components_;
    for (Component* c : comps) {
        if (want != o.activeInHierarchy_) break;  // a hook switched it back
        if (want) activateComponent(*c);
        else deactivateComponent(*c);
    }
    std::vector<Object*> kids = o.children_;
    for (Object* ch : kids) onActiveChanged(*ch, o.activeInHierarchy_);
}

void World::activateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    if (!c.enabled_ || c.enabledCalled_ || !c.owner_->activeInHierarchy_ || c.destroying_) return;
    c.enabledCalled_ = true;
    c.onEnable();
    if (c.type().isBehaviour) {
        auto& b = static_cast<Behaviour&>(c);
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            impl_->pendingStart.push_back(&b);
        }
    }
}

void World::deactivateComponent(Component& c) {
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.type().isBehaviour) stopRoutines(static_cast<Behaviour&>(c));
}

void World::onEnabledChanged(Component& c) {
    if (!c.owner_->built_ || !c.owner_->activeInHierarchy_ || c.destroying_) return;
    if (c.enabled_) {
        activateComponent(c);
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    owner_->world().onEnabledChanged(*this);
}

void World::setParent(Object& child, Object* parent) {
    if (child.parent_) std::erase(child.parent_->children_, &child);
    else std::erase(roots_, &child);
    child.parent_ = parent;
    if (parent) parent->children_.push_back(&child);
    else roots_.push_back(&child);
    if (child.built_ && !child.destroying_) {
        bool want = child.activeSelf_ && (!parent || parent->activeInHierarchy_);
        if (want != child.activeInHierarchy_) onActiveChanged(child, want);
    }
}

void World::dontDestroyOnLoad(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->survivesLoad_ = true;
}

void World::noteTransformChange(Object& o) {
    if (impl_->trackTransformChanges) impl_->changedTransforms.push_back(o.id_);
}

std::vector<HandleId> World::takeTransformChanges() {
    Impl& im = *impl_;
    if (!im.trackTransformChanges) {
        im.trackTransformChanges = true;
        for (auto& slot : im.objects)
            if (slot.object) slot.object->transform_.changeNoted_ = false;
        return {};
    }
    std::vector<HandleId> out;
    out.swap(im.changedTransforms);
    for (const HandleId& id : out)
        if (Object* o = resolveObject(id.index, id.generation)) o->transform_.changeNoted_ = false;
    return out;
}

// ---- destroy ---------------------------------------------------------------------------------

void World::markDestroy(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    c.onMarkedForDestroy();
    if (c.type().isBehaviour) {
        stopRoutines(static_cast<Behaviour&>(c));
    }
}

void World::markDestroy(Object& o) {
    if (o.destroying_) return;
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        x->destroying_ = true;
        for (Component* c : x->components_) markDestroy(*c);
        for (Object* ch : x->children_) stack.push_back(ch);
    }
    impl_->destroyQueue.push_back(&o);
}

void World::destroy(Object& object, double delay) {
    if (delay <= 0) {
        markDestroy(object);
        return;
    }
    std::uint32_t slot;
    if (!impl_->freeTimers.empty()) { slot = impl_->freeTimers.back(); impl_->freeTimers.pop_back(); }
    else { slot = std::uint32_t(impl_->timers.size()); impl_->timers.emplace_back(); }
    auto& t = impl_->timers[slot];
    t = Impl::Timer{};
    t.due = time_.time + delay;
    t.seq = impl_->timerSeq++;
    t.kind = Impl::TimerKind::DestroyObject;
    t.target = object.handleId();
    impl_->scaledQueue.push({t.due, t.seq, slot});
}

void World::destroy(Component& component, double delay) {
    if (delay <= 0) {
        if (!component.destroying_) {
            markDestroy(component);
            impl_->componentDestroyQueue.push_back(&component);
        }
        return;
    }
    std::uint32_t slot;
    if (!impl_->freeTimers.empty()) { slot = impl_->freeTimers.back(); impl_->freeTimers.pop_back(); }
    else { slot = std::uint32_t(impl_->timers.size()); impl_->timers.emplace_back(); }
    auto& t = impl_->timers[slot];
    t = Impl::Timer{};
    t.due = time_.time + delay;
    t.seq = impl_->timerSeq++;
    t.kind = Impl::TimerKind::DestroyComponent;
    t.target = component.handleId();
    impl_->scaledQueue.push({t.due, t.seq, slot});
}

void World::clearScene() {
    for (Object* r : std::vector<Object*>(roots_))
        if (!r->survivesLoad_) markDestroy(*r);
}

// ---- frame -----------------------------------------------------------------------------------

namespace {
struct CurrentScope {
    World* previous;
    explicit CurrentScope(World* w) : previous(gCurrent) { gCurrent = w; }
    ~CurrentScope() { gCurrent = previous ? previous : gCurrent; }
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
            return runsBefore(a, b, a->type().executionOrder, b->type().executionOrder, a->seq_, b->seq_);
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
                return runsBefore(a, b, a->type().executionOrder, b->type().executionOrder, a->seq_, b->seq_);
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

// ---- instantiate -----------------------------------------------------------------------------

namespace {
struct CopyPair {
    const Component* from;
    Component* to;
};
}  // namespace

Object& World::instantiate(const Object& original, Object* parent) {
    return instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

Object& World::instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    RemapTable table;
    std::vector<CopyPair> pairs;
    auto copyTree = [&](auto& self, const Object& src, Object* dstParent) -> Object& {
        Object& dst = createObjectUnbuilt(src.name_, dstParent);
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.activeSelf_ = src.activeSelf_;
        dst.transform_.localPos_ = src.transform_.localPos_;
        dst.transform_.localRot_ = src.transform_.localRot_;
        dst.transform_.localScale_ = src.transform_.localScale_;
        table.addObject(src.id_, dst.id_);
        for (Component* c : src.components_) {
            if (c->destroying_) continue;
            Component& copy = addComponent(dst, c->type());
            copy.enabled_ = c->enabled_;
            table.addComponent(c->id_, copy.id_);
            pairs.push_back({c, &copy});
        }
        for (Object* ch : src.children_)
            if (!ch->destroying_) self(self, *ch, &dst);
        return dst;
    };
    Object& root = copyTree(copyTree, original, nullptr);
    root.name_ += "(Clone)";
    for (auto& [from, to] : pairs) {
        for (const FieldInfo& f : from->type().fields) {
            f.copy(*to, *from);
            if (f.remap) f.remap(*to, table);
        }
    }
    if (parent) setParent(root, parent);
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    activateTree(root);
    return root;
}

// ---- finding ---------------------------------------------------------------------------------

Object* World::find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') {
        Object* o = findPath(name);
        return o && o->activeInHierarchy_ ? o : nullptr;
    }
    Object* found = nullptr;
    forEachActive([&](Object& o) {
        if (o.name_ == name) found = &o;
        return found == nullptr;
    });
    return found;
}

Object* World::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    forEachActive([&](Object& o) {
        if (o.tag_ == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachActive([&](Object& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

Object* World::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* r : roots_) {
        if (r->name_ != head || r->destroying_) continue;
        if (slash == std::string_view::npos) return r;
        if (Object* o = r->transform_.find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

// ---- by-name calls ---------------------------------------------------------------------------

void World::sendMessage(Object& target, std::string_view method, const Arg& arg) {
    if (!target.activeInHierarchy_ || target.destroying_) return;
    std::vector<HandleId> ids;
    for (Component* c : target.components_)
        if (c->type().isBehaviour && c->type().method(method)) ids.push_back(c->id_);
    for (HandleId id : ids) {
        Component* c = resolveComponent(id.index, id.generation);
        if (c && !c->destroying_) c->type().method(method)->call(*c, arg);
    }
}

bool World::callMethod(Component& target, std::string_view method, const Arg& arg) {
    const MethodInfo* m = target.type().method(method);
    if (!m) {
        Log::warning(target.type().name + " has no method \"" + std::string(method) + "\" (on " +
                     target.object().path() + ")");
        return false;
    }
    m->call(target, arg);
    return true;
}

// ---- timers and routines ---------------------------------------------------------------------

void World::invoke(Behaviour& b, std::string_view method, double delay, double repeat) {
    if (!b.type().method(method)) {
        Log::warning(b.type().name + " cannot invoke unknown method \"" + std::string(method) + "\"");
        return;
    }
    if (b.destroying_) return;
    Impl& im = *impl_;
    std::uint32_t slot;
    if (!im.freeTimers.empty()) { slot = im.freeTimers.back(); im.freeTimers.pop_back(); }
    else { slot = std::uint32_t(im.timers.size()); im.timers.emplace_back(); }
    auto& t = im.timers[slot];
    t = Impl::Timer{};
    t.due = time_.time + std::max(0.0, delay);
    t.seq = im.timerSeq++;
    t.minFrame = im.inTimerPhase ? time_.frameCount + 1 : time_.frameCount;
    t.kind = Impl::TimerKind::Invoke;
    t.target = b.handleId();
    t.method = std::string(method);
    t.repeat = repeat;
    im.scaledQueue.push({t.due, t.seq, slot});
}

void World::cancelInvoke(const Behaviour& b, std::string_view method) {
    for (auto& t : impl_->timers)
        if (t.seq && t.kind == Impl::TimerKind::Invoke && t.target == b.handleId() && t.method == method)
            t.cancelled = true;
}

void World::cancelAllInvokes(const Behaviour& b) {
    for (auto& t : impl_->timers)
        if (t.seq && t.kind == Impl::TimerKind::Invoke && t.target == b.handleId()) t.cancelled = true;
}

bool World::isInvoking(const Behaviour& b, std::string_view method) const {
    for (auto& t : impl_->timers)
        if (t.seq && !t.cancelled && t.kind == Impl::TimerKind::Invoke && t.target == b.handleId() &&
            t.method == method)
            return true;
    return false;
}

RoutineId World::startRoutine(Behaviour& b, Routine routine) {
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
    if (im.nextRoutine == 0) im.nextRoutine = 1;
    h.promise().world = this;
    h.promise().id = id;
    im.routines[id] = {h, b.handleId(), false};
    std::uint32_t outer = im.runningRoutine;
    im.runningRoutine = id;
    h.resume();
    im.runningRoutine = outer;
    auto it = im.routines.find(id);
    if (it != im.routines.end() && (h.done() || it->second.stopRequested)) {
        h.destroy();
        im.routines.erase(it);
        return {};
    }
    return RoutineId{id};
}

void World::stopRoutine(RoutineId id) {
    auto it = impl_->routines.find(id.value);
    if (it == impl_->routines.end()) return;
    if (impl_->runningRoutine == id.value) {
        it->second.stopRequested = true;  // finishes its current step, never resumes
        return;
    }
    it->second.handle.destroy();
    impl_->routines.erase(it);
}

void World::stopRoutines(const Behaviour& b) {
    std::vector<std::uint32_t> ids;
    for (auto& [id, r] : impl_->routines)
        if (r.owner == b.handleId()) ids.push_back(id);
    for (std::uint32_t id : ids) stopRoutine(RoutineId{id});
}

void World::scheduleRoutine(std::uint32_t routineId, double seconds, bool realtime) {
    Impl& im = *impl_;
    std::uint32_t slot;
    if (!im.freeTimers.empty()) { slot = im.freeTimers.back(); im.freeTimers.pop_back(); }
    else { slot = std::uint32_t(im.timers.size()); im.timers.emplace_back(); }
    auto& t = im.timers[slot];
    t = Impl::Timer{};
    t.realtime = realtime;
    t.due = (realtime ? time_.unscaledTime : time_.time) + std::max(0.0, seconds);
    t.seq = im.timerSeq++;
    t.minFrame = time_.frameCount + 1;
    t.kind = Impl::TimerKind::Routine;
    t.routine = routineId;
    (realtime ? im.realQueue : im.scaledQueue).push({t.due, t.seq, slot});
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().world->scheduleRoutine(h.promise().id, seconds, realtime);
}

// ---- services --------------------------------------------------------------------------------

void World::addServiceErased(std::type_index t, std::unique_ptr<Service> s) {
    serviceIndex_[t] = s.get();
    auto& list = impl_->services;
    auto pos = std::upper_bound(list.begin(), list.end(), s->phaseOrder(),
                                [](int order, const std::unique_ptr<Service>& x) { return order < x->phaseOrder(); });
    list.insert(pos, std::move(s));
}

void World::afterRender(Object& cameraObject) {
    for (Component* c : std::vector<Component*>(cameraObject.components_)) {
        if (!c->type().isBehaviour || !(c->type().hooks & HookAfterRender)) continue;
        auto* b = static_cast<Behaviour*>(c);
        if (b->started_ && b->isActiveAndEnabled()) b->onAfterRender();
    }
}

// ---- Behaviour -------------------------------------------------------------------------------

void Behaviour::invoke(std::string_view method, double delay) { world().invoke(*this, method, delay); }
void Behaviour::invokeRepeating(std::string_view method, double first, double every) {
    world().invoke(*this, method, first, every > 0 ? every : 1e-6);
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
