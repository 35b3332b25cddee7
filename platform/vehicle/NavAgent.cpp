/*
 * Moves the object in a straight horizontal line towards its destination each frame, turns it at a
 * limited rate, then drops it onto the ground with a downward ray. Height comes from the ray
 * alone; the destination's own height is ignored.
 */
#include "platform/vehicle/NavAgent.hpp"

#include <cmath>

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

namespace vt {

namespace {
// Walks up the parents, counting the object itself as part of the root.
bool isPartOf(const Object& o, const Object& root) {
    for (const Object* x = &o; x; x = x->parent())
        if (x == &root) return true;
    return false;
}
}  // namespace

// Horizontal only: offsets of 3 and 4 give 5. stoppingDistance is not subtracted.
float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    Vec3 d = destination_ - transform().position();
    return std::sqrt(d.x * d.x + d.z * d.z);
}

void NavAgent::update() {
    if (!hasDestination_ || isStopped) return;
    const float dt = time().deltaTime();
    Vec3 pos = transform().position();
    Vec3 flat{destination_.x - pos.x, 0, destination_.z - pos.z};
    const float dist = flat.length();
    // Capped so a long frame cannot overshoot, and never negative, so an agent already inside
    // stoppingDistance stays put.
    const float step = std::min(speed * dt, std::max(0.0f, dist - stoppingDistance));
    if (dist > 1e-4f) {
        const Vec3 dir = flat / dist;
        pos = pos + dir * step;
        const Quat want = Quat::lookRotation(dir);
        const Quat now = transform().rotation();
        const float angle = Quat::angle(now, want);
        const float turn = angularSpeed * dt;
        // At 240 degrees a second and 0.02 s the turn is 4.8 degrees; with 48 to go, slerp gets
        // 0.1. Tiny angles snap, which avoids dividing by nearly zero.
        transform().setRotation(angle <= turn || angle < 1e-3f ? want : Quat::slerp(now, want, turn / angle));
    }
    // Keeps to the ground under it, ignoring its own colliders.
    if (auto* physics = world().findService<Physics>()) {
        // Cast from 2 m above the new position. The first hit listed that is not its own sets the
        // height; with none, the height is kept.
        for (const RaycastHit& h : physics->raycastAll(pos + Vec3{0, 2, 0}, {0, -1, 0}, 50)) {
            if (h.collider && isPartOf(h.collider->object(), object())) continue;
            pos.y = h.point.y + baseOffset;
            break;
        }
    }
    transform().setPosition(pos);
}

// The destination is not a declared field; it comes only through setDestination().
void NavAgent::declare(TypeDecl<NavAgent>& d) {
    VT_FIELD(d, speed);
    VT_FIELD(d, angularSpeed);
    VT_FIELD(d, stoppingDistance);
    VT_FIELD(d, baseOffset);
    VT_FIELD(d, isStopped);
    VT_METHOD(d, Stop);
}
VT_DEFINE_TYPE(NavAgent)

}  // namespace vt
