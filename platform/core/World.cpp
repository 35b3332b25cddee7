/*
 * Owns objects and components in slot tables and decides when awake, onEnable and onDisable run. A
 * handle's world id, index and generation lead through the global world list to a live pointer or
 * null. New items get their slot first; hooks wait until the object is built and active in its
 * hierarchy. activateTree and setParent pass activity changes to onActiveChanged, which walks down
 * the tree and switches each component.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/detail/WorldImpl.hpp"

namespace vt {

namespace detail {
std::vector<World*>& worlds() {
    static std::vector<World*> w{nullptr};  // id 0 is the null handle's world
    return w;
}
World*& currentWorld() {
    static World* current = nullptr;
    return current;
}
// Ids are never reused, so the list only grows; with no world left there is nothing to look for.
std::size_t& liveWorlds() {
    static std::size_t n = 0;
    return n;
}
// A dead world leaves a null entry under its id, so a handle that outlives its world resolves to
// null.
Object* resolveObject(std::uint32_t world, std::uint32_t index, std::uint32_t generation) {
    auto& w = detail::worlds();
    if (world >= w.size() || !w[world]) return nullptr;
    return w[world]->resolveObject(index, generation);
}
Component* resolveComponent(std::uint32_t world, std::uint32_t index, std::uint32_t generation) {
    auto& w = detail::worlds();
    if (world >= w.size() || !w[world]) return nullptr;
    return w[world]->resolveComponent(index, generation);
}
}  // namespace detail


World::World(std::uint64_t seed) : random_(seed), impl_(std::make_unique<Impl>()) {
    id_ = std::uint32_t(detail::worlds().size());
    detail::worlds().push_back(this);
    ++detail::liveWorlds();
    detail::currentWorld() = this;
    // Runs after this world became current, so a reset that asks for World::current() gets the new
    // one.
    TypeRegistry::resetStatics();
}

World::~World() {
    World* previous = detail::currentWorld();
    detail::currentWorld() = this;
    // Everything goes the way a destroy at the end of a frame goes, so teardown runs the same
    // hooks in the same order; what those hooks create is dropped below without hooks.
    for (Object* r : std::vector<Object*>(roots_)) markDestroy(*r);
    flushDestroys();
    for (auto& [id, r] : impl_->routines)
        if (r.handle) r.handle.destroy();
    impl_->routines.clear();
    // Components first (they may still look at their object), then objects.
    for (auto& s : impl_->components) s.component.reset();
    for (auto& s : impl_->objects) s.object.reset();
    impl_->services.clear();
    detail::worlds()[id_] = nullptr;
    --detail::liveWorlds();
    // Another world that was current becomes so again. Otherwise the newest survivor is chosen:
    // with worlds 1, 2 and 3 live and 3 current, destroying 3 makes 2 current.
    detail::currentWorld() = previous == this ? nullptr : previous;
    if (!detail::currentWorld() && detail::liveWorlds() > 0)
        for (auto it = detail::worlds().rbegin(); it != detail::worlds().rend(); ++it)
            if (*it) { detail::currentWorld() = *it; break; }
}

World* World::current() { return detail::currentWorld(); }

Object* World::resolveObject(std::uint32_t index, std::uint32_t generation) const {
    if (index >= impl_->objects.size()) return nullptr;
    auto& s = impl_->objects[index];
    // flushDestroys raises the generation when it frees a slot, so a handle made at generation 4
    // fails against 5 instead of reaching the slot's next object.
    return s.generation == generation ? s.object.get() : nullptr;
}

Component* World::resolveComponent(std::uint32_t index, std::uint32_t generation) const {
    if (index >= impl_->components.size()) return nullptr;
    auto& s = impl_->components[index];
    return s.generation == generation ? s.component.get() : nullptr;
}

// ---- objects ---------------------------------------------------------------------------------

Object& World::createObjectUnbuilt(std::string name, Object* parent) {
    const std::uint32_t index = takeFreeSlot(impl_->objects, impl_->freeObjects);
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
        // The whole tree is marked before hooks run, because onActiveChanged treats an unbuilt
        // child as inactive and would skip it with everything below.
        o->built_ = true;
        for (Object* c : o->children_) stack.push_back(c);
    }
    bool want = root.activeSelf_ && (!root.parent_ || root.parent_->activeInHierarchy_) && !root.destroying_;
    if (want) onActiveChanged(root, true);
}

Component& World::addComponent(Object& o, const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    const std::uint32_t index = takeFreeSlot(impl_->components, impl_->freeComponents);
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


void World::onActiveChanged(Object& o, bool nowActive) {
    if (o.destroying_) return;
    bool want = nowActive && o.activeSelf_ && o.built_;
    // Ends the descent where nothing changes: a child with activeSelf_ false stays inactive when
    // its parent comes on, and its own children are not visited.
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
    // Passes the present state instead of nowActive, since a hook may have flipped it; children
    // already in that state return at once.
    for (Object* ch : kids) onActiveChanged(*ch, o.activeInHierarchy_);
}

void World::activateComponent(Component& c) {
    if (c.destroying_) return;
    if (!c.awoken_) {
        // Set before the call, so activation reached again from inside awake() cannot repeat it. A
        // disabled component still gets awake, as enabled_ is tested only afterwards.
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake(), which may have disabled the component, switched its object off or
    // marked it for destruction.
    if (!c.enabled_ || c.enabledCalled_ || !c.owner_->activeInHierarchy_ || c.destroying_) return;
    c.enabledCalled_ = true;
    c.onEnable();
    if (c.type().isBehaviour) {
        auto& b = static_cast<Behaviour&>(c);
        // Queued once at a time, and not again after start. runStarts clears startQueued_ and
        // passes over a behaviour that is off by then, so its next enable queues it again.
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
    // Runs even if onEnable was never called. onEnabledChanged has no such step, so disabling just
    // the component does not stop its routines, while deactivating its object does.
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
    // clearScene tests roots only, so the flag goes on the root and keeps the whole tree, not just
    // this object.
    root->survivesLoad_ = true;
}

void World::noteTransformChange(Object& o) {
    if (impl_->trackTransformChanges) impl_->changedTransforms.push_back(o.id_);
}

std::vector<HandleId> World::takeTransformChanges() {
    Impl& im = *impl_;
    if (!im.trackTransformChanges) {
        im.trackTransformChanges = true;
        // A flag set before recording began has no entry in the list; clearing it lets that
        // object's next change be noted.
        for (auto& slot : im.objects)
            if (slot.object) slot.object->transform_.changeNoted_ = false;
        return {};
    }
    std::vector<HandleId> out;
    out.swap(im.changedTransforms);
    // Readies the listed objects for the next round. One destroyed meanwhile is skipped here but
    // its id stays in the result, so it may resolve to null.
    for (const HandleId& id : out)
        if (Object* o = resolveObject(id.index, id.generation)) o->transform_.changeNoted_ = false;
    return out;
}

}  // namespace vt
