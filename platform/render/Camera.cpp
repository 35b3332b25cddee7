/*
 * Holds the camera's settings for the scene format and converts between screen pixels and world
 * space. Both conversions start from pixelRect, the viewport's area in pixels, and pass through
 * view coordinates from -1 to 1, so a change to the projection in one must be mirrored in the
 * other. Enabling and disabling add the camera to and remove it from the render service's list.
 */
#include "platform/render/Camera.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {

bool FieldCodec<ClearFlags, void>::load(const Json& j, ClearFlags& v, FieldContext& ctx) {
    int x = 0;
    // The names must stand in the order of the ClearFlags enumerators, because the number is cast
    // straight to the enum.
    if (!detail::loadNamedEnum(j, x, {"Skybox", "SolidColor", "Depth", "Nothing"}, ctx)) return false;
    v = ClearFlags(x);
    return true;
}

bool FieldCodec<ViewportRect, void>::load(const Json& j, ViewportRect& v, FieldContext& ctx) {
    float r[4];
    if (!detail::loadFloats(j, r, 4, ctx)) return false;
    // A size of zero is accepted here; the conversions below handle it as an empty viewport.
    if (r[2] < 0 || r[3] < 0) {
        ctx.error("viewport width and height must not be negative");
        return false;
    }
    v = {r[0], r[1], r[2], r[3]};
    return true;
}

void Camera::declare(TypeDecl<Camera>& d) {
    VT_FIELD(d, fieldOfView);
    VT_FIELD(d, nearClip);
    VT_FIELD(d, farClip);
    VT_FIELD(d, depth);
    VT_FIELD(d, viewport);
    VT_FIELD(d, clearFlags);
    VT_FIELD(d, clearColor);
    VT_FIELD(d, cullingMask);
    VT_FIELD(d, orthographic);
    VT_FIELD(d, orthographicSize);
    VT_FIELD(d, targetTexture);
}
VT_DEFINE_TYPE(Camera)

void Camera::copyFrom(const Camera& other) {
    if (&other == this) return;
    // The declaration is the list of settings, so a setting added there is copied too.
    for (const FieldInfo& f : staticType().fields) f.copy(*this, other);
    // The world pose is copied, not the local one, so the result matches even when the two cameras
    // have different parents.
    transform().setPositionAndRotation(other.transform().position(), other.transform().rotation());
    object().setLayer(other.object().layer());
}

namespace {
struct PixelRect {
    float x, y, w, h;
};
// Returns false when the area has no pixels, which callers must test before dividing by w or h. On
// a 1280 by 720 screen, a viewport of {0.5, 0, 0.5, 1} gives x 640, w 640 and h 720.
bool pixelRect(const Camera& c, int sw, int sh, PixelRect& r) {
    r = {c.viewport.x * float(sw), c.viewport.y * float(sh), c.viewport.w * float(sw), c.viewport.h * float(sh)};
    return sw > 0 && sh > 0 && r.w > 0 && r.h > 0;
}
}  // namespace

float Camera::aspect(int screenW, int screenH) const {
    PixelRect r;
    if (!pixelRect(*this, screenW, screenH, r)) return 1.0f;
    return r.w / r.h;
}

Ray Camera::screenPointToRay(Vec2 pixel, int screenW, int screenH) const {
    const Vec3 pos = transform().position();
    const Quat rot = transform().rotation();
    PixelRect r;
    if (!pixelRect(*this, screenW, screenH, r)) {
        Log::warning(object().path() + ": Camera.screenPointToRay: empty screen or viewport; ray along the view");
        return {pos, rot * Vec3::forward()};
    }
    const float a = r.w / r.h;
    // Maps the viewport to -1..1, with 0 in its centre: for the right half of a 1280 wide screen,
    // pixel 960 gives 2 * 320 / 640 - 1 = 0.
    const float nx = 2.0f * (pixel.x - r.x) / r.w - 1.0f;
    const float ny = 2.0f * (pixel.y - r.y) / r.h - 1.0f;
    // Orthographic rays are all parallel, so the pixel moves the start and not the direction.
    if (orthographic) {
        Vec3 local{nx * orthographicSize * a, ny * orthographicSize, nearClip};
        return {pos + rot * local, rot * Vec3::forward()};
    }
    const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    Vec3 local{nx * t * a, ny * t, 1.0f};
    // local has depth 1, so scaling it by nearClip puts the start on the near plane. The direction
    // is normalized so that distances along the ray are world units.
    return {pos + rot * (local * nearClip), (rot * local).normalized()};
}

Vec3 Camera::worldToScreenPoint(Vec3 world, int screenW, int screenH) const {
    PixelRect r;
    if (!pixelRect(*this, screenW, screenH, r)) return {0, 0, 0};
    const Vec3 local = transform().rotation().inverse() * (world - transform().position());
    const float a = r.w / r.h;
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * a);
        ny = local.y / orthographicSize;
    } else {
        const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
        // Keeps the division finite for points level with the camera. Points behind keep their
        // negative z, which mirrors x and y, so callers must check the sign of the returned z
        // before using the pixel.
        const float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
        nx = local.x / (z * t * a);
        ny = local.y / (z * t);
    }
    return {r.x + (nx + 1.0f) * 0.5f * r.w, r.y + (ny + 1.0f) * 0.5f * r.h, local.z};
}

Camera* Camera::main(World& world) {
    for (Object* o : world.findAllWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

Camera* Camera::main() {
    World* w = World::current();
    return w ? main(*w) : nullptr;
}

void Camera::onEnable() { world().service<RenderService>().enlist(*this); }
void Camera::onDisable() {
    // Looked up with findService because the render service may be absent when a camera is
    // disabled; then there is no list to leave.
    if (auto* s = world().findService<RenderService>()) s->delist(*this);
}

}  // namespace vt
