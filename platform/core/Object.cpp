/*
 * Defines the parts of a scene object that need the full World and Component types, which its
 * header only forward-declares.
 */
#include "platform/core/Object.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace vt {

Object::~Object() = default;

Component& Object::addComponent(const TypeInfo& type) { return world_->addComponent(*this, type); }

bool Object::componentDestroying(const Component* c) { return c->destroying_; }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Until the object is built, and once its destruction has begun, only the flag changes and the
    // world hears nothing.
    if (!built_ || destroying_) return;
    bool want = active && (!parent_ || parent_->activeInHierarchy_);
    if (want != activeInHierarchy_) world_->onActiveChanged(*this, want);
}

std::string Object::path() const {
    std::string p;
    for (const Object* o = this; o; o = o->parent_) p = "/" + o->name_ + p;
    return p;
}

}  // namespace vt
