/*
 * Picks a primitive and turns it into a collider shape scaled by size. A non-empty primitive name
 * decides; otherwise the object's MeshRenderer does, and a box is used when neither gives a known
 * kind. shape() works this out afresh on each call, so it sees the renderer's mesh as it is at
 * that moment.
 */
#include "platform/physics/MeshCollider.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace vt {

namespace {
// Compares with the names from meshKindName without regard to case, while the alias is accepted
// only as "cube" or "Cube". On failure out is left untouched, which keeps the caller's box
// default.
bool kindFromName(const std::string& n, MeshKind& out) {
    for (MeshKind k : {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Plane,
                       MeshKind::Quad}) {
        std::string name = meshKindName(k);
        if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            out = k;
            return true;
        }
    }
    if (n == "cube" || n == "Cube") {
        out = MeshKind::Box;
        return true;
    }
    return false;
}
}  // namespace

ColliderShape MeshCollider::shape() const {
    MeshKind kind = MeshKind::Box;
    if (!primitive.empty()) {
        if (!kindFromName(primitive, kind))
            Log::warning("MeshCollider on " + object().path() + " has unknown primitive \"" + primitive +
                         "\"; it uses a box");
    } else if (auto* r = getComponent<MeshRenderer>()) {
        kind = r->mesh;
    }
    ColliderShape s;
    switch (kind) {
        case MeshKind::Sphere:
            s.kind = ColliderShape::Kind::Sphere;
            // A sphere cannot be stretched, so the largest side decides: size (1, 2, 1) gives
            // radius 1.
            s.radius = 0.5f * std::max(size.x, std::max(size.y, size.z));
            break;
        case MeshKind::Cylinder:
            s.kind = ColliderShape::Kind::Cylinder;
            s.halfExtents = scale(Vec3{0.5f, 1.0f, 0.5f}, size);
            break;
        case MeshKind::Capsule:
            s.kind = ColliderShape::Kind::Capsule;
            s.radius = 0.5f * std::max(size.x, size.z);
            s.height = 2.0f * size.y;
            break;
        case MeshKind::Plane:
            // A slab under the drawn plane, thick enough that fast bodies do not pass through.
            s.kind = ColliderShape::Kind::Box;
            s.halfExtents = scale(Vec3{5.0f, 0.05f, 5.0f}, size);
            // Lowering the slab by its half thickness puts its top face at local y 0: with size.y
            // 1 it spans -0.1 to 0.
            s.center = Vec3{0, -0.05f * size.y, 0};
            break;
        case MeshKind::Quad:
            s.kind = ColliderShape::Kind::Box;
            s.halfExtents = scale(Vec3{0.5f, 0.5f, 0.005f}, size);
            break;
        case MeshKind::Box:
            s.kind = ColliderShape::Kind::Box;
            s.halfExtents = size * 0.5f;
            break;
    }
    return s;
}

void MeshCollider::declare(TypeDecl<MeshCollider>& d) {
    VT_FIELD(d, isTrigger);
    VT_FIELD(d, center);
    VT_FIELD(d, primitive);
    VT_FIELD(d, size);
}
VT_DEFINE_TYPE(MeshCollider)

}  // namespace vt
