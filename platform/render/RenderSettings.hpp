#pragma once
// The scene's look: sky material, fog, ambient light and the sun. One per world; a scene sets it
// through a SceneRenderSettings component, behaviours change it at run time (the sky per level).
#include <string_view>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Service.hpp"
#include "platform/render/CodecDecl.hpp"
#include "platform/render/MaterialRef.hpp"

namespace vt {

class World;
class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

template <>
struct FieldCodec<FogMode, void> {
    static const char* kind() { return "fog mode"; }  // "Linear", "Exponential", "ExponentialSquared"
    static bool load(const nlohmann::json& j, FogMode& v, FieldContext& ctx);
};

struct Fog {
    bool enabled = false;
    Color color{0.62f, 0.68f, 0.74f, 1};
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0.01f;  // exponential modes
    float start = 0.0f;     // linear mode
    float end = 300.0f;

    // How much of a surface at `distance` shows through the fog: 1 clear .. 0 all fog.
    float visibility(float distance) const;
};

// The light the renderer shades with: the sun light's, or the defaults when the scene has none.
struct Sun {
    Vec3 direction;  // the way the light travels
    Color color;
    float intensity = 1;
    bool shadows = true;
    const Light* light = nullptr;
};

class RenderSettings : public Service {
public:
    static constexpr const char* kDefaultSky = "Sky";

    explicit RenderSettings(World& world) : world_(world) {}

    const MaterialRef& sky() const { return sky_; }
    // An unknown name logs one line and keeps the current sky; an empty one clears the sky, and
    // cameras that clear to the skybox then clear to their own colour.
    bool setSkyMaterial(std::string_view name);
    bool setSkyMaterial(const MaterialRef& ref) { return setSkyMaterial(std::string_view(ref.name)); }
    const Material* skyMaterial() const;

    Fog fog;
    Color ambientLight{0.45f, 0.48f, 0.55f, 1};
    // The sun. Empty: the first enabled directional light on an active object.
    Handle<Light> sunLight;
    Sun sun() const;

private:
    World& world_;
    MaterialRef sky_{kDefaultSky};
};

}  // namespace vt
