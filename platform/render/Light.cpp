/*
 * Reads a light's type from JSON and keeps the light enlisted with the render service from
 * onEnable to onDisable.
 */
#include "platform/render/Light.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

bool FieldCodec<LightType, void>::load(const Json& j, LightType& v, FieldContext& ctx) {
    int x = 0;
    if (!detail::loadNamedEnum(j, x, {"Directional", "Point"}, ctx)) return false;
    // The cast relies on the names above standing in the order of the LightType enumerators:
    // "Point" gives 1.
    v = LightType(x);
    return true;
}

void Light::declare(TypeDecl<Light>& d) {
    VT_FIELD(d, lightType);
    VT_FIELD(d, color);
    VT_FIELD(d, intensity);
    VT_FIELD(d, range);
    VT_FIELD(d, shadows);
}
VT_DEFINE_TYPE(Light)

void Light::onEnable() { world().service<RenderService>().enlist(*this); }
void Light::onDisable() {
    if (auto* s = world().findService<RenderService>()) s->delist(*this);
}

}  // namespace vt
