#include "game/police/EdgeMarker.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

EdgeSpot edgeSpot(const vt::Camera& camera, vt::Vec3 target, int screenW, int screenH, vt::Vec2 inset) {
    EdgeSpot spot;
    const vt::Vec3 local = camera.transform().rotation().inverse() * (target - camera.transform().position());
    const float aspect = screenH > 0 ? float(screenW) / float(screenH) : 16.0f / 9.0f;
    const float t = std::tan(camera.fieldOfView * 0.5f * vt::kDeg2Rad);
    // The view's corners at ±1 across and up.
    vt::Vec2 v{local.x / (t * aspect), local.y / t};
    if (local.z > camera.nearClip) {
        v = {v.x / local.z, v.y / local.z};
        if (std::fabs(v.x) <= 1 && std::fabs(v.y) <= 1) return spot;
    }
    if (std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f) v = {0, -1};
    const float ex = std::clamp(1 - 2 * inset.x, 0.0f, 1.0f), ey = std::clamp(1 - 2 * inset.y, 0.0f, 1.0f);
    const float sx = std::fabs(v.x) > 1e-6f ? ex / std::fabs(v.x) : 1e9f;
    const float sy = std::fabs(v.y) > 1e-6f ? ey / std::fabs(v.y) : 1e9f;
    const float s = std::min(sx, sy);
    spot.shown = true;
    spot.at = {0.5f + 0.5f * v.x * s, 0.5f + 0.5f * v.y * s};
    if (sx <= sy) spot.edge = v.x < 0 ? ScreenEdge::Left : ScreenEdge::Right;
    else spot.edge = v.y < 0 ? ScreenEdge::Bottom : ScreenEdge::Top;
    return spot;
}

void EdgeMarker::declare(vt::TypeDecl<EdgeMarker>& d) {
    VT_FIELD(d, targets);
    VT_FIELD(d, markers);
    VT_FIELD(d, arrows);
    VT_FIELD(d, inset);
}
VT_DEFINE_TYPE(EdgeMarker)

void EdgeMarker::start() {
    if (markers.size() != targets.size())
        vt::Log::warning("EdgeMarker on " + object().path() + ": " + std::to_string(markers.size()) + " markers for " +
                         std::to_string(targets.size()) + " targets; the first " +
                         std::to_string(std::min(markers.size(), targets.size())) + " are marked");
    // Read once: the presets hold for the level.
    on_ = accessibility::isOn(world(), accessibility::SoundVisible);
    for (const auto& m : markers)
        if (m) m->setActive(false);
}

void EdgeMarker::lateUpdate() {
    if (!on_) return;
    const vt::Camera* camera = vt::Camera::main(world());
    const auto& input = world().service<vt::Input>();
    const int w = input.screenWidth(), h = input.screenHeight();
    for (std::size_t i = 0; i < markers.size() && i < targets.size(); ++i) {
        vt::Object* marker = markers[i].get();
        if (!marker) continue;
        const vt::Object* target = targets[i].get();
        if (!camera || !target || !target->activeInHierarchy()) {
            marker->setActive(false);
            continue;
        }
        auto* rt = marker->getComponent<vt::RectTransform>();
        const auto* parentRt = marker->parent() ? marker->parent()->getComponent<vt::RectTransform>() : nullptr;
        const vt::Rect area = parentRt ? parentRt->canvasRect() : vt::Rect{0, 0, 1280, 720};
        const vt::Vec2 frac{area.width > 0 ? inset.x / area.width : 0, area.height > 0 ? inset.y / area.height : 0};
        const EdgeSpot spot = edgeSpot(*camera, target->transform().position(), w, h, frac);
        marker->setActive(spot.shown);
        if (!spot.shown || !rt) continue;
        rt->anchorMin = rt->anchorMax = spot.at;
        rt->anchoredPosition = {0, 0};
        if (i < arrows.size())
            if (vt::Image* arrow = arrows[i].get()) {
                static constexpr const char* kArrow[] = {"arrow left", "arrow right", "arrow up", "arrow down"};
                arrow->sprite = kArrow[int(spot.edge)];
            }
    }
}

}  // namespace game
