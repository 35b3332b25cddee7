/*
 * Declares the component's fields and copies them into the world's RenderSettings. The copy is
 * made when apply() runs, so changing a field afterwards has no effect until it runs again.
 */
#include "platform/render/SceneRenderSettings.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace vt {

void SceneRenderSettings::declare(TypeDecl<SceneRenderSettings>& d) {
    VT_FIELD(d, sky);
    VT_FIELD(d, fog);
    VT_FIELD(d, fogColor);
    VT_FIELD(d, fogMode);
    VT_FIELD(d, fogDensity);
    VT_FIELD(d, fogStart);
    VT_FIELD(d, fogEnd);
    VT_FIELD(d, ambientLight);
    VT_FIELD(d, sun);
}
VT_DEFINE_TYPE(SceneRenderSettings)

void SceneRenderSettings::apply() const {
    RenderSettings& rs = world().service<RenderSettings>();
    // Goes through the setter, which refuses an unknown name: the old sky then stays while the
    // other settings still apply.
    rs.setSkyMaterial(sky);
    rs.fog.enabled = fog;
    rs.fog.color = fogColor;
    rs.fog.mode = fogMode;
    rs.fog.density = fogDensity;
    rs.fog.start = fogStart;
    rs.fog.end = fogEnd;
    rs.ambientLight = ambientLight;
    rs.sunLight = sun;
}

}  // namespace vt
