#include "platform/render/SceneRenderSettings.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace vt {

void SceneRenderSettings::declare(TypeDecl<SceneRenderSettings>& d) {
    d.field("sky", &SceneRenderSettings::sky);
    d.field("fog", &SceneRenderSettings::fog);
    d.field("fogColor", &SceneRenderSettings::fogColor);
    d.field("fogMode", &SceneRenderSettings::fogMode);
    d.field("fogDensity", &SceneRenderSettings::fogDensity);
    d.field("fogStart", &SceneRenderSettings::fogStart);
    d.field("fogEnd", &SceneRenderSettings::fogEnd);
    d.field("ambientLight", &SceneRenderSettings::ambientLight);
    d.field("sun", &SceneRenderSettings::sun);
}
VT_DEFINE_TYPE(SceneRenderSettings)

void SceneRenderSettings::apply() const {
    RenderSettings& rs = world().service<RenderSettings>();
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
