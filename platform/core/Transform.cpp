/*
 * Stores only local values and derives the world pose by walking the parent chain on each call,
 * with nothing cached. World-space setters undo the parent's pose and end in the local setters,
 * which raise the version and, when not yet noted, enter the object in the world's change list.
 * Reparenting goes through the world, then restores the world pose if asked.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>

#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"

namespace vt {

void Transform::changed() { bump(); }

void Transform::noteChange() {
    // While this is set, further changes only raise version_, so ten moves in a row note the
    // object once.
    changeNoted_ = true;
    owner_->world_->noteTransformChange(*owner_);
}

std::uint64_t Transform::poseVersion() const {
    // Every change bumps one counter of the chain, so the sum only ever grows.
    std::uint64_t v = 0;
    for (const Object* o = owner_; o; o = o->parent_) v += o->transform_.version_;
    return v;
}

Vec3 Transform::position() const {
    Object* p = owner_->parent_;
    return p ? p->transform_.transformPoint(localPos_) : localPos_;
}

Quat Transform::rotation() const {
    Quat q = localRot_;
    for (Object* p = owner_->parent_; p; p = p->parent_) q = p->transform_.localRot_ * q;
    return q;
}

Vec3 Transform::lossyScale() const {
    // Multiplies the scales per axis and leaves out rotations between levels.
    Vec3 s = localScale_;
    for (Object* p = owner_->parent_; p; p = p->parent_) s = scale(s, p->transform_.localScale_);
    return s;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (5,0,0), the point
    // (1,0,0) becomes (7,0,0).
    Vec3 p = localPos_ + localRot_ * scale(localScale_, local);
    for (Object* o = owner_->parent_; o; o = o->parent_) {
        const Transform& t = o->transform_;
        p = t.localPos_ + t.localRot_ * scale(t.localScale_, p);
    }
    return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 w) const {
    Vec3 s = lossyScale();
    Vec3 d = rotation().inverse() * (w - position());
    // Keeps a flattened axis from dividing by zero.
    auto safe = [](float v) { return std::fabs(v) > 1e-12f ? v : 1e-12f; };
    return {d.x / safe(s.x), d.y / safe(s.y), d.z / safe(s.z)};
}

void Transform::setPosition(Vec3 p) {
    Object* parent = owner_->parent_;
    setLocalPosition(parent ? parent->transform_.inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat q) {
    Object* parent = owner_->parent_;
    setLocalRotation(parent ? parent->transform_.rotation().inverse() * q : q);
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

void Transform::translate(Vec3 delta, Space space) {
    // A Self delta is turned by the rotation but not scaled, so its length stays in world units.
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotateWorld(Quat r) { setRotation(r * rotation()); }

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    Quat r = Quat::angleAxis(degrees, axis);
    if (space == Space::Self) setLocalRotation(localRot_ * r);
    else setRotation(r * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 d = target - position();
    // A target within about 1e-6 of the position gives no direction, so the rotation is kept.
    if (d.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(d, worldUp));
}

Object* Transform::parent() const { return owner_->parent_; }

void Transform::setParent(Object* parent, bool keepWorldPose) {
    if (parent == owner_->parent_) return;
    for (Object* p = parent; p; p = p->parent_)
        if (p == owner_) return;  // would make a cycle
    // Read before the parent link changes, since these walk the current chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    owner_->world_->setParent(*owner_, parent);
    if (keepWorldPose) {
        setPosition(wp);
        setRotation(wr);
        if (parent) {
            Vec3 ps = parent->transform_.lossyScale();
            auto safe = [](float v) { return std::fabs(v) > 1e-12f ? v : 1e-12f; };
            // World scale 2 under a parent of scale 4 gives local scale 0.5.
            setLocalScale({ws.x / safe(ps.x), ws.y / safe(ps.y), ws.z / safe(ps.z)});
        } else {
            setLocalScale(ws);
        }
    }
    // Needed even when the local pose is kept, because the new parent alone can move the object in
    // the world.
    changed();
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }
Object* Transform::child(std::size_t i) const {
    return i < owner_->children_.size() ? owner_->children_[i] : nullptr;
}

int Transform::siblingIndex() const {
    const auto& list = owner_->parent_ ? owner_->parent_->children_ : owner_->world_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == owner_) return int(i);
    return -1;
}

void Transform::setSiblingIndex(int i) {
    if (!owner_->parent_) return;
    auto& list = owner_->parent_->children_;
    // Removed first, so the index counts the remaining siblings: of three children, index 5 clamps
    // to 2, the end.
    std::erase(list, owner_);
    i = std::clamp(i, 0, int(list.size()));
    list.insert(list.begin() + i, owner_);
}

Object* Transform::find(std::string_view path) const {
    const Object* cur = owner_;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" equals "A/B", and an empty path returns the object
        // itself.
        if (part.empty()) continue;
        const Object* next = nullptr;
        // The first live match is final: with two children named A, only the first is searched for
        // B.
        for (Object* c : cur->children_)
            if (c->name_ == part && !c->destroying_) { next = c; break; }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Object*>(cur);
}

}  // namespace vt
