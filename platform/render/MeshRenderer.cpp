/*
 * Provides the names, sizes and JSON reading of the primitive meshes, and the renderer component
 * that draws one. The component stores its material by name and looks it up in the library when
 * asked, while enabling and disabling put it on and take it off the render service's list.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

const char* meshKindName(MeshKind k) {
    switch (k) {
        case MeshKind::Box: return "Box";
        case MeshKind::Sphere: return "Sphere";
        case MeshKind::Cylinder: return "Cylinder";
        case MeshKind::Capsule: return "Capsule";
        case MeshKind::Plane: return "Plane";
        case MeshKind::Quad: return "Quad";
    }
    return "Box";
}

// Half of each full size, so the 10 x 10 Plane gives 5, 0, 5 and the Cylinder of height 2 gives 1
// along y. A flat mesh has a zero extent on its thin axis.
Vec3 meshHalfExtents(MeshKind k) {
    switch (k) {
        case MeshKind::Box: return {0.5f, 0.5f, 0.5f};
        case MeshKind::Sphere: return {0.5f, 0.5f, 0.5f};
        case MeshKind::Cylinder: return {0.5f, 1.0f, 0.5f};
        case MeshKind::Capsule: return {0.5f, 1.0f, 0.5f};
        case MeshKind::Plane: return {5.0f, 0.0f, 5.0f};
        case MeshKind::Quad: return {0.5f, 0.5f, 0.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}

bool FieldCodec<MeshKind, void>::load(const Json& j, MeshKind& v, FieldContext& ctx) {
    // An alias outside the enumeration, tested first because the name list below would refuse it.
    // It must be spelled exactly so.
    if (j.is_string() && j.get<std::string>() == "Cube") {
        v = MeshKind::Box;
        return true;
    }
    int x = 0;
    if (!detail::loadNamedEnum(j, x, {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"}, ctx)) return false;
    v = MeshKind(x);
    return true;
}

void MeshRenderer::declare(TypeDecl<MeshRenderer>& d) {
    VT_FIELD(d, mesh);
    VT_FIELD(d, material);
    VT_FIELD(d, castShadows);
    VT_FIELD(d, receiveShadows);
}
VT_DEFINE_TYPE(MeshRenderer)

bool MeshRenderer::setMaterial(std::string_view name) {
    // An empty name is accepted without a lookup: it clears the material, and drawMaterial() then
    // uses "Default".
    if (!name.empty() && !world().service<MaterialLibrary>().contains(name)) {
        Log::error(object().path() + ": MeshRenderer.setMaterial: unknown material \"" + std::string(name) +
                   "\"; keeps \"" + material.name + "\"");
        return false;
    }
    material = MaterialRef(std::string(name));
    return true;
}

const Material& MeshRenderer::drawMaterial() const {
    // The lookup runs on each call, and get() falls back to "Default" for a name the library does
    // not have.
    return world().service<MaterialLibrary>().get(material.empty() ? MaterialLibrary::kDefault : material.name);
}

void MeshRenderer::onEnable() { world().service<RenderService>().enlist(*this); }
void MeshRenderer::onDisable() {
    if (auto* s = world().findService<RenderService>()) s->delist(*this);
}

}  // namespace vt
