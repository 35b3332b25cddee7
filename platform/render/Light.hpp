#pragma once
// A light. The scene's sun is a directional light shining along its object's forward axis.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/CodecDecl.hpp"

namespace vt {

enum class LightType { Directional, Point };

template <>
struct FieldCodec<LightType, void> {
    static const char* kind() { return "light type"; }  // "Directional", "Point"
    static bool load(const nlohmann::json& j, LightType& v, FieldContext& ctx);
};

class Light : public Component {
    VT_TYPE(Light)
public:
    LightType lightType = LightType::Directional;
    Color color{1.0f, 0.96f, 0.84f, 1};
    float intensity = 1.0f;
    float range = 10.0f;  // point lights
    bool shadows = true;

    Vec3 direction() const { return transform().forward(); }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace vt
