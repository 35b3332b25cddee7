// Bullet shapes from collider primitives, and the exact overlap test of two convex shapes.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

#include "platform/physics/detail/PhysicsImpl.hpp"

namespace vt {

namespace {
// Sizes after scaling must reach this; anything smaller, zero or negative makes the shape fail.
constexpr float kMinSize = 1e-4f;
// NaN compares false with everything, so the size test alone would let it through; the finite test
// catches it.
bool bad(float v) { return !std::isfinite(v) || v < kMinSize; }
float axisOf(Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 2 ? v.z : v.y); }
float maxOther(Vec3 v, int axis) {
    return axis == 0 ? std::max(v.y, v.z) : (axis == 2 ? std::max(v.x, v.y) : std::max(v.x, v.z));
}
}  // namespace

// Takes the size of the scale without its sign, so a mirrored object keeps its shape. A bad size
// breaks out of the switch to the shared failure at the end; reason may be null and is written
// only there.
std::unique_ptr<btCollisionShape> makeShape(const ColliderShape& d, Vec3 scale, const char** reason) {
    Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (d.kind) {
        case ColliderShape::Kind::Box: {
            Vec3 h = vt::scale(d.halfExtents, s);
            if (bad(h.x) || bad(h.y) || bad(h.z)) break;
            return std::make_unique<btBoxShape>(toBt(h));
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 3, 2)
            // gives 1.5.
            float r = d.radius * std::max(s.x, std::max(s.y, s.z));
            if (bad(r)) break;
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            int axis = d.axis < 0 || d.axis > 2 ? 1 : d.axis;
            float r = d.radius * maxOther(s, axis);
            float h = d.height * axisOf(s, axis);
            if (bad(r) || !std::isfinite(h)) break;
            // The height includes both round ends, while Bullet wants only the straight part.
            // Radius 0.5 and height 2 leave 1; height 1 or less leaves nothing, so a sphere stands
            // in.
            if (h <= 2 * r) return std::make_unique<btSphereShape>(r);
            float cyl = h - 2 * r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
        case ColliderShape::Kind::Cylinder: {
            Vec3 h = vt::scale(d.halfExtents, s);
            if (bad(h.x) || bad(h.y) || bad(h.z)) break;
            int axis = d.axis < 0 || d.axis > 2 ? 1 : d.axis;
            if (axis == 0) return std::make_unique<btCylinderShapeX>(toBt(h));
            if (axis == 2) return std::make_unique<btCylinderShapeZ>(toBt(h));
            return std::make_unique<btCylinderShape>(toBt(h));
        }
        case ColliderShape::Kind::Plane:
            // Size and scale play no part; the object's transform places and turns the plane.
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    }
    if (reason) *reason = "has a size that is zero, negative or not a number";
    return nullptr;
}

bool convexOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                   const btTransform& tb) {
    if (!a->isConvex() || !b->isConvex()) return false;
    auto* ca = static_cast<const btConvexShape*>(a);
    auto* cb = static_cast<const btConvexShape*>(b);
    // GJK on the shapes' cores; their margins make up the rest of the shape.
    btGjkEpaSolver2::sResults r;
    // The search needs a starting direction, and shapes with the same origin give none, so x is
    // used.
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    // Cores that intersect, or a failed search after the boxes already overlapped, count as touching.
    if (!btGjkEpaSolver2::Distance(ca, ta, cb, tb, guess, r)) return true;
    // Two spheres of radius 0.5 have points as cores: with centres 0.9 apart, 0.9 < 0.5 + 0.5 is
    // an overlap, while exactly 1.0 is not.
    return r.distance < ca->getMargin() + cb->getMargin();
}

}  // namespace vt
