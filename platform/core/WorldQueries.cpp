/*
 * Clones object trees, looks up active objects and components by name, path, tag or type name,
 * calls methods by name, and files services in frame order. Cloning takes two passes: the first
 * builds the objects and components and records old and new ids, the second copies fields and
 * remaps them against the finished table. The lookups without a path share one walk over active
 * objects and stop at the first hit, except the one that gathers a tag's whole set.
 */
#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/detail/WorldImpl.hpp"

namespace vt {

// ---- instantiate -----------------------------------------------------------------------------

namespace {
struct CopyPair {
    // Plain pointers last through the copy: the slots own components by unique_ptr, so a growing
    // slot vector moves none of them.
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
    // Takes itself as an argument because a lambda has no name to recurse by. Components and
    // children already marked for destruction are left out of the copy and of the table.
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
    // Built as a root and parented only after the walk, so a parent inside the original's own tree
    // gains no child while its children are being walked.
    Object& root = copyTree(copyTree, original, nullptr);
    root.name_ += "(Clone)";
    // Fields wait until the whole tree exists: a component may refer to a sibling or child copied
    // after it, whose new id the table lacks until then.
    for (auto& [from, to] : pairs) {
        for (const FieldInfo& f : from->type().fields) {
            f.copy(*to, *from);
            if (f.remap) f.remap(*to, table);
        }
    }
    if (parent) setParent(root, parent);
    // Placement follows parenting, so the requested position and rotation override the copied
    // local ones under the final parent. Activation comes last, when fields and placement are set.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    activateTree(root);
    return root;
}

// ---- finding ---------------------------------------------------------------------------------

Object* World::find(std::string_view name) const {
    if (!name.empty() && name.front() == '/') {
        // Only the first path match counts; if it is inactive the answer is null.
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

// For "/Car/Body/Wheel" the head is "Car" and "Body/Wheel" is searched below that root. If one
// root named "Car" lacks the rest, the next is tried. Inactive objects can be returned.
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
    // Ids rather than pointers, since a called method may destroy or add components. Each is
    // resolved again before its call, so one that has gone or been marked meanwhile is skipped.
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

// ---- services --------------------------------------------------------------------------------

void World::addServiceErased(std::type_index t, FrameSlot slot, std::unique_ptr<Service> s) {
    serviceIndex_[t] = s.get();
    auto& list = impl_->services;
    // upper_bound puts a newcomer after those of equal slot: slot 2 added to 1, 2, 2, 3 lands just
    // before the 3.
    auto pos = std::upper_bound(list.begin(), list.end(), slot,
                                [](FrameSlot a, const Impl::SlottedService& x) { return a < x.slot; });
    list.insert(pos, Impl::SlottedService{slot, std::move(s)});
}

// Compares the type's own name exactly, and a disabled component still counts.
Component* World::findFirstOfType(std::string_view typeName) const {
    Component* found = nullptr;
    forEachActive([&](Object& o) {
        for (Component* c : o.components())
            if (!c->isDestroying() && c->type().name == typeName) {
                found = c;
                break;
            }
        return found == nullptr;
    });
    return found;
}

}  // namespace vt
