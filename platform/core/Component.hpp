/*
 * Ties a component to its object and reaches the transform, name, tag and world through that one
 * owner pointer. The flags and the id are private, open for writing only to the world and the
 * object as friends. The templates at the end complete Handle and Object, whose typed searches and
 * assignment need the types declared here.
 */
#pragma once
// Base of everything attached to an object: renderers, colliders, sources and behaviours.
#include "platform/core/Object.hpp"
#include "platform/core/TypeInfo.hpp"

namespace vt {

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const TypeInfo& type() const = 0;

    // The owner is still null while a constructor runs, so the accessors built on it must wait
    // until the component is attached.
    Object& object() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    World& world() const { return owner_->world(); }
    const std::string& name() const { return owner_->name(); }
    bool compareTag(std::string_view t) const { return owner_->compareTag(t); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // A component marked for destruction counts as inactive even while its flag and its object are
    // still on.
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }
    bool isDestroying() const { return destroying_; }
    HandleId handleId() const { return id_; }

    template <class T>
    T* getComponent() const { return owner_->getComponent<T>(); }

    // Lifecycle, called by the world. Platform components override these for their own upkeep.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Marked for destruction: it must leave physics and sound at once.
    virtual void onMarkedForDestroy() {}

private:
    friend class World;
    friend class Object;
    Object* owner_ = nullptr;
    HandleId id_;
    std::uint64_t seq_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and onDisable not yet
    bool destroying_ = false;
};

template <class T>
Handle<T>& Handle<T>::operator=(T* p) {
    // Null becomes the all-zero id, and get() returns nullptr for world 0 without a lookup.
    id_ = p ? p->handleId() : HandleId{};
    return *this;
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    // Cuts off the whole branch: nothing below an inactive object is searched either.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    // Depth first, so a match deep under the first child wins over one directly on the second.
    for (Object* c : children_)
        if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Object* c : children_)
        for (T* t : c->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    // The search starts at this object itself, and no activity check is made on the way up.
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T& Object::addComponent() {
    // The cast is unchecked and relies on the untyped addComponent() building the very type that
    // staticType() describes.
    return static_cast<T&>(addComponent(T::staticType()));
}

}  // namespace vt
