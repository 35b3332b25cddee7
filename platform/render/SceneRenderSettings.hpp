#pragma once
// Put on one object of a scene: when it is enabled it sets the world's RenderSettings to the
// scene's sky, fog, ambient light and sun. Later changes (a level's sky) go to RenderSettings.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/RenderSettings.hpp"

namespace vt {

class SceneRenderSettings : public Component {
    VT_TYPE(SceneRenderSettings)
public:
    MaterialRef sky{RenderSettings::kDefaultSky};
    bool fog = false;
    Color fogColor{0.62f, 0.68f, 0.74f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color ambientLight{0.45f, 0.48f, 0.55f, 1};
    Handle<Light> sun;  // empty: the first directional light

    void apply() const;
    void onEnable() override { apply(); }
};

}  // namespace vt
