#include "platform/core/World.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/detail/WorldImpl.hpp"

namespace vt {

// A marked object or component leaves physics and sound at once and gets no further hooks; it
// goes for good at the next flush.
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
    impl_->addTimer(Impl::TimerKind::DestroyObject, time_.time + delay).target = object.handleId();
}

void World::destroy(Component& component, double delay) {
    if (delay <= 0) {
        if (!component.destroying_) {
            markDestroy(component);
            impl_->componentDestroyQueue.push_back(&component);
        }
        return;
    }
    impl_->addTimer(Impl::TimerKind::DestroyComponent, time_.time + delay).target = component.handleId();
}

void World::clearScene() {
    for (Object* r : std::vector<Object*>(roots_))
        if (!r->survivesLoad_) markDestroy(*r);
}


// Destroys take effect, then the services finish the frame (scene load, settings flush).
void World::endFrame() {
    flushDestroys();
    eachService([](Service& s) { s.endOfFrame(); });
}

// The one way anything marked goes: at the end of a frame, in a scene load and at teardown.
// onDisable and the destroyed hook run first, children before their parents, while every handle
// is still live; then the slots are freed, so the handles read empty. What the hooks destroy goes
// in the next round.
void World::flushDestroys() {
    Impl& im = *impl_;
    while (!im.destroyQueue.empty() || !im.componentDestroyQueue.empty()) {
        const std::vector<Component*> comps = std::exchange(im.componentDestroyQueue, {});
        const std::vector<Object*> objs = std::exchange(im.destroyQueue, {});
        std::vector<Component*> dead;
        std::vector<Object*> deadObjects;
        std::vector<Object*> deadRoots;  // the top of each tree that goes in this round
        auto retire = [&](Component* c) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            dead.push_back(c);
        };
        // One marked on its own and again with its object (or parent) goes with that, once.
        for (Component* c : comps)
            if (!c->owner_->destroying_) retire(c);
        for (Object* o : objs) {
            if (o->parent_ && o->parent_->destroying_) continue;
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
            deadRoots.push_back(o);
        }
        // Drop the dead from the phase lists and the start queue before their memory goes.
        for (auto& list : im.phases) {
            list.dirty = true;
            std::erase_if(list.items, [](Behaviour* b) { return b->destroying_; });
        }
        std::erase_if(im.pendingStart, [](Behaviour* b) { return b->destroying_; });
        // Unlinking follows this round's own dead, not the destroying flags: a hook above may have
        // marked an owner or a parent that only goes next round, and that round must not find
        // what this one frees.
        std::vector<Object*> dying = deadObjects;
        std::sort(dying.begin(), dying.end(), std::less<>{});
        for (Component* c : dead) {
            Object* o = c->owner_;
            if (!std::binary_search(dying.begin(), dying.end(), o, std::less<>{})) std::erase(o->components_, c);
            auto& slot = im.components[c->id_.index];
            ++slot.generation;
            im.freeComponents.push_back(c->id_.index);
            slot.component.reset();
        }
        for (Object* o : deadRoots) std::erase(o->parent_ ? o->parent_->children_ : roots_, o);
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
