#pragma once
#include <string>

#include "platform/physics/Collider.hpp"

namespace vt {

// A collider built from a primitive mesh: its own `primitive` ("box", "cylinder", "sphere",
// "capsule") or, when that is empty, the primitive of the object's mesh renderer. Unit
// primitives as the renderer draws them: box 1 m, cylinder 1 m across and 2 m high.
class MeshCollider : public Collider {
    VT_TYPE(MeshCollider)
public:
    std::string primitive;  // empty: the mesh renderer's primitive
    Vec3 size = Vec3::one();
    ColliderShape shape() const override;
};

}  // namespace vt
