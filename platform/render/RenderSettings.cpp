/*
 * Works out the values a renderer shades with: how much shows through the fog, which sky is set
 * and which light is the sun. sun() finds its answer afresh at each call, so it follows lights as
 * they are switched on and off.
 */
#include "platform/render/RenderSettings.hpp"

#include <cmath>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

bool FieldCodec<FogMode, void>::load(const Json& j, FogMode& v, FieldContext& ctx) {
    int x = 0;
    if (!detail::loadNamedEnum(j, x, {"Linear", "Exponential", "ExponentialSquared"}, ctx)) return false;
    // The number is the name's position in the list above, so that list must keep the order of
    // FogMode. A failed load returns earlier and leaves v untouched.
    v = FogMode(x);
    return true;
}

float Fog::visibility(float distance) const {
    if (!enabled) return 1.0f;
    const float d = std::max(0.0f, distance);
    switch (mode) {
        case FogMode::Linear:
            // An empty or reversed range would divide by zero or flip the ramp, so it becomes a
            // hard edge: with both at 50, distance 49 is clear and 50 is all fog.
            if (end <= start) return d < start ? 1.0f : 0.0f;
            // From 0 to 300, distance 75 gives 225 / 300 = 0.75.
            return clampv((end - d) / (end - start), 0.0f, 1.0f);
        case FogMode::Exponential: return std::exp(-density * d);
        case FogMode::ExponentialSquared: {
            const float x = density * d;
            return std::exp(-x * x);
        }
    }
    return 1.0f;
}

bool RenderSettings::setSkyMaterial(std::string_view name) {
    if (!name.empty() && !world_.service<MaterialLibrary>().contains(name)) {
        Log::error("RenderSettings.setSkyMaterial: unknown material \"" + std::string(name) + "\"; keeps \"" +
                   sky_.name + "\"");
        return false;
    }
    sky_ = MaterialRef(std::string(name));
    return true;
}

const Material* RenderSettings::skyMaterial() const { return sky_.resolve(world_); }

Sun RenderSettings::sun() const {
    const Light* light = sunLight.get();
    if (light && !light->isActiveAndEnabled()) {
        // The scene's own sun switched off: no sunlight, rather than some other light.
        return {light->direction(), light->color, 0.0f, false, light};
    }
    if (!light) {
        // Reached when the handle is empty or its light no longer exists. lights() holds enabled
        // lights in enlisting order, so the earliest directional one wins.
        for (Light* l : world_.service<RenderService>().lights())
            if (l->lightType == LightType::Directional) {
                light = l;
                break;
            }
    }
    if (!light) {
        // Late-afternoon sun from behind the left shoulder, as an unlit scene would get.
        return {(Quat::euler(50, -30, 0) * Vec3::forward()).normalized(), {1.0f, 0.96f, 0.84f, 1}, 1.0f, true, nullptr};
    }
    return {light->direction(), light->color, light->intensity, light->shadows, light};
}

}  // namespace vt
