#pragma once
// A camera: what part of the screen it fills, what it clears to, which layers it sees. The
// render service draws the enabled cameras of active objects by ascending depth and, after each,
// calls the after-render hooks of the behaviours on the camera's object.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/Ray.hpp"

namespace vt {

class World;

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

// Fractions of the screen, origin bottom left.
struct ViewportRect {
    float x = 0, y = 0, w = 1, h = 1;
    constexpr bool operator==(const ViewportRect&) const = default;
};

template <>
struct FieldCodec<ClearFlags, void> {
    static const char* kind() { return "clear flags"; }  // "Skybox", "SolidColor", "Depth", "Nothing"
    static bool load(const nlohmann::json& j, ClearFlags& v, FieldContext& ctx);
};
template <>
struct FieldCodec<ViewportRect, void> {
    static const char* kind() { return "rect"; }  // [x, y, w, h]
    static bool load(const nlohmann::json& j, ViewportRect& v, FieldContext& ctx);
};

class Camera : public Component {
    VT_TYPE(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;  // higher draws later, on top
    ViewportRect viewport;
    ClearFlags clearFlags = ClearFlags::Skybox;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    // Map markers are for the map camera, which asks for them by name; a camera that names no
    // layers sees everything else.
    LayerMask cullingMask = LayerMask::everything().without(layers::MapMarker);
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // Empty: the screen. Otherwise the name of a render texture that this camera draws into
    // and that materials sample by that name (see RenderService::renderToTexture).
    std::string targetTexture;

    // Not a setting (copyFrom leaves it): while `enabled`, what lies behind the plane is not drawn,
    // so a mirror camera below a floor does not film the floor's underside.
    struct ClipPlane {
        bool enabled = false;
        Vec3 normal = Vec3::up();  // the kept side
        float offset = 0;          // dot(normal, point) + offset >= 0 is kept
    } clipPlane;

    // Every declared setting of `other`, its world pose and its object's layer, as a mirror or
    // stand-in camera needs; not the enabled flag, so a copy kept off stays off.
    void copyFrom(const Camera& other);

    bool sees(int layer) const { return cullingMask.contains(layer); }
    float aspect(int screenW, int screenH) const;
    // `pixel` in screen pixels, origin bottom left. The ray starts on the near plane.
    Ray screenPointToRay(Vec2 pixel, int screenW, int screenH) const;
    // Pixels (origin bottom left) and, in z, the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world, int screenW, int screenH) const;

    // First enabled camera on an active object tagged "MainCamera", in scene order; or nullptr.
    static Camera* main(World& world);
    static Camera* main();  // of World::current()

    void onEnable() override;
    void onDisable() override;
};

}  // namespace vt
