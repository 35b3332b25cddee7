/*
 * Spends a distance budget each frame walking from point to point, then writes the final position
 * and facing to the transform once. The index and finished flag carry over between frames until
 * restart() clears them.
 */
#include "platform/vehicle/PathFollower.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace vt {

std::size_t PathFollower::count() const { return waypoints.empty() ? points.size() : waypoints.size(); }

Vec3 PathFollower::point(std::size_t i) const {
    if (waypoints.empty()) return points[i];
    Object* o = waypoints[i].get();
    // A waypoint whose object is gone stands for the follower's own position, so the index can
    // move past it.
    return o ? o->transform().position() : transform().position();
}

void PathFollower::update() {
    const std::size_t n = count();
    if (finished_ || n == 0 || !(speed > 0)) return;
    // At speed 5 and 0.1 s the budget is 0.5 m: a point 0.2 m away is reached and the other 0.3 m
    // goes towards the next. Coinciding points cost nothing, so the guard count is what ends a
    // loop made of them.
    float budget = speed * time().deltaTime();
    Vec3 pos = transform().position();
    Vec3 heading{};
    // A fast follower may pass several points in one frame.
    for (std::size_t guard = 0; budget > 0 && guard < n + 1; ++guard) {
        if (index_ >= int(n)) {
            if (!loop) {
                finished_ = true;
                break;
            }
            index_ = 0;
        }
        const Vec3 goal = point(std::size_t(index_));
        const Vec3 d = goal - pos;
        const float len = d.length();
        if (len > 1e-6f) heading = d / len;
        if (len > budget) {
            pos = pos + d * (budget / len);
            budget = 0;
        } else {
            pos = goal;
            budget -= len;
            ++index_;
        }
    }
    // Marks the end in the frame that reaches the last point.
    if (!loop && index_ >= int(n)) finished_ = true;
    // Without a heading the old rotation is kept.
    if (faceDirection && heading.sqrLength() > 0) transform().setPositionAndRotation(pos, Quat::lookRotation(heading));
    else transform().setPosition(pos);
}

void PathFollower::declare(TypeDecl<PathFollower>& d) {
    VT_FIELD(d, waypoints);
    VT_FIELD(d, points);
    VT_FIELD(d, speed);
    VT_FIELD(d, loop);
    VT_FIELD(d, faceDirection);
}
VT_DEFINE_TYPE(PathFollower)

}  // namespace vt
