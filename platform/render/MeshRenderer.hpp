#pragma once
// Draws one of the primitive meshes with a material of the library. The meshes are unit sized,
// centred on the object, and the transform's scale sizes them:
//   Box 1 x 1 x 1; Sphere diameter 1; Cylinder and Capsule diameter 1, height 2 along y;
//   Plane 10 x 10 in x-z facing +y; Quad 1 x 1 in x-y facing -z (towards a camera behind it).
#include <string_view>

#include "platform/core/Component.hpp"
#include "platform/render/MaterialRef.hpp"

namespace vt {

enum class MeshKind { Box, Sphere, Cylinder, Capsule, Plane, Quad };

const char* meshKindName(MeshKind k);
// Half the size of the mesh's bounding box, before scale.
Vec3 meshHalfExtents(MeshKind k);

template <>
struct FieldCodec<MeshKind, void> {
    static const char* kind() { return "mesh"; }  // "Box" (or "Cube"), "Sphere", ... or its number
    static bool load(const nlohmann::json& j, MeshKind& v, FieldContext& ctx);
};

class MeshRenderer : public Component {
    VT_TYPE(MeshRenderer)
public:
    MeshKind mesh = MeshKind::Box;
    MaterialRef material{"Default"};
    bool castShadows = true;
    bool receiveShadows = true;

    // Switches material at run time. An unknown name logs one line and keeps the current one.
    bool setMaterial(std::string_view name);
    bool setMaterial(const MaterialRef& ref) { return setMaterial(std::string_view(ref.name)); }
    // The material to draw with: "Default" when none is set.
    const Material& drawMaterial() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace vt
