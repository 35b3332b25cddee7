/*
 * Places one marker per off-screen target at the edge of its parent's area. Each frame lateUpdate
 * collects the rectangles to avoid, asks edgeSpot for the direction as screen fractions, converts
 * that to canvas units and lets clearSpotNear slide the marker to a free place. Each placed marker
 * joins the rectangles to avoid, so earlier entries get first choice. The geometry functions keep
 * no state; what lasts between frames is the on/off preset, read once in start.
 */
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

// Works in camera space, with z ahead. For a 60 degree view at 16:9, a target at (20, 0, 10) gives
// v.x of about 1.95, beyond 1 and so out of view. With an inset of 90/1280 the marker lands at x =
// 0.93, y = 0.5 on the right edge.
EdgeSpot edgeSpot(const vt::Camera& camera, vt::Vec3 target, int screenW, int screenH, vt::Vec2 inset) {
    EdgeSpot spot;
    const vt::Vec3 local = camera.transform().rotation().inverse() * (target - camera.transform().position());
    const float aspect = screenH > 0 ? float(screenW) / float(screenH) : 16.0f / 9.0f;
    const float t = std::tan(camera.fieldOfView * 0.5f * vt::kDeg2Rad);
    // The view's corners at ±1 across and up.
    vt::Vec2 v{local.x / (t * aspect), local.y / t};
    // Only points beyond the near plane are divided by depth. Behind the camera z is negative, and
    // dividing would swap left with right; the undivided v still has the right direction, which is
    // all the edge needs.
    if (local.z > camera.nearClip) {
        v = {v.x / local.z, v.y / local.z};
        if (std::fabs(v.x) <= 1 && std::fabs(v.y) <= 1) return spot;
    }
    // Without a direction both scales below would be 1e9 and the marker would land mid-screen, so
    // straight behind is turned into straight down.
    if (std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f) v = {0, -1};
    // The view spans 2 units, hence twice the inset. The clamp makes an inset over half the screen
    // give the centre instead of crossing to the other side.
    const float ex = std::clamp(1 - 2 * inset.x, 0.0f, 1.0f), ey = std::clamp(1 - 2 * inset.y, 0.0f, 1.0f);
    const float sx = std::fabs(v.x) > 1e-6f ? ex / std::fabs(v.x) : 1e9f;
    const float sy = std::fabs(v.y) > 1e-6f ? ey / std::fabs(v.y) : 1e9f;
    // The smaller scale is the edge the ray from the centre meets first; 1e9 stands in for an axis
    // it never reaches. A tie at a corner goes to left or right.
    const float s = std::min(sx, sy);
    spot.shown = true;
    spot.at = {0.5f + 0.5f * v.x * s, 0.5f + 0.5f * v.y * s};
    if (sx <= sy) spot.edge = v.x < 0 ? ScreenEdge::Left : ScreenEdge::Right;
    else spot.edge = v.y < 0 ? ScreenEdge::Bottom : ScreenEdge::Top;
    return spot;
}

namespace {

// Strict comparisons: rectangles that only touch do not overlap.
bool overlap(const vt::Rect& a, const vt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// What an object covers: its own rectangle, or, for a group without one (the map's frame), its
// children's together.
bool coverOf(const vt::Object& o, vt::Rect& out) {
    if (const auto* rt = o.getComponent<vt::RectTransform>()) {
        out = rt->canvasRect();
        return true;
    }
    bool any = false;
    for (const vt::Object* k : o.children()) {
        vt::Rect r;
        if (!k->activeInHierarchy() || !coverOf(*k, r)) continue;
        // The first child found replaces whatever the caller's rectangle held, so the union does
        // not grow from an unset value. With no active child that covers anything, the result is
        // false.
        if (!any) out = r;
        const float x0 = std::min(out.x, r.x), y0 = std::min(out.y, r.y);
        const float x1 = std::max(out.x + out.width, r.x + r.width), y1 = std::max(out.y + out.height, r.y + r.height);
        out = {x0, y0, x1 - x0, y1 - y0};
        any = true;
    }
    return any;
}

}  // namespace

vt::Vec2 clearSpot(vt::Vec2 centre, vt::Vec2 size, ScreenEdge edge, const vt::Rect& area, vt::Vec2 inset,
                   const std::vector<vt::Rect>& keepOut) {
    // On the left and right edges the marker slides vertically, on the others horizontally; the
    // other coordinate stays fixed.
    const bool upright = edge == ScreenEdge::Left || edge == ScreenEdge::Right;
    const float lo = upright ? area.y + inset.y : area.x + inset.x;
    const float hi = upright ? area.y + area.height - inset.y : area.x + area.width - inset.x;
    auto clear = [&](float along) {
        const vt::Vec2 c = upright ? vt::Vec2{centre.x, along} : vt::Vec2{along, centre.y};
        const vt::Rect r{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        for (const vt::Rect& k : keepOut)
            if (overlap(r, k)) return false;
        return true;
    };
    const float from = upright ? centre.y : centre.x;
    constexpr float kStep = 4;
    // Tries both directions outward in steps of 4, the lower coordinate first, until both pass
    // their limits. A marker 64 high at y = 360, with a plate covering 300 to 400, ends at 432:
    // its lower side then just touches the plate, while going down would need 268.
    for (float d = 0; from - d >= lo || from + d <= hi; d += kStep) {
        if (from - d >= lo && clear(from - d)) return upright ? vt::Vec2{centre.x, from - d} : vt::Vec2{from - d, centre.y};
        if (from + d <= hi && clear(from + d)) return upright ? vt::Vec2{centre.x, from + d} : vt::Vec2{from + d, centre.y};
    }
    return centre;
}

vt::Vec2 clearSpotNear(vt::Vec2 centre, vt::Vec2 size, ScreenEdge edge, const vt::Rect& area, vt::Vec2 inset,
                       const std::vector<vt::Rect>& keepOut) {
    // A full edge: a row further in, as many as there is room for.
    const vt::Vec2 in = edge == ScreenEdge::Left    ? vt::Vec2{size.x + 8, 0}
                        : edge == ScreenEdge::Right ? vt::Vec2{-size.x - 8, 0}
                        : edge == ScreenEdge::Top   ? vt::Vec2{0, -size.y - 8}
                                                    : vt::Vec2{0, size.y + 8};
    for (int row = 0; row < 3; ++row) {
        const vt::Vec2 c{centre.x + in.x * float(row), centre.y + in.y * float(row)};
        // clearSpot returns its starting centre when nothing is free, so the result is tested
        // again before it is accepted. On the left edge a marker 100 wide tries x, x + 108 and x +
        // 216.
        const vt::Vec2 got = clearSpot(c, size, edge, area, inset, keepOut);
        const vt::Rect r{got.x - size.x / 2, got.y - size.y / 2, size.x, size.y};
        if (std::none_of(keepOut.begin(), keepOut.end(), [&](const vt::Rect& k) { return overlap(r, k); })) return got;
    }
    return centre;
}

void EdgeMarker::declare(vt::TypeDecl<EdgeMarker>& d) {
    VT_FIELD(d, targets);
    VT_FIELD(d, markers);
    VT_FIELD(d, arrows);
    VT_FIELD(d, inset);
    VT_FIELD(d, clearOf);
}
VT_DEFINE_TYPE(EdgeMarker)

void EdgeMarker::start() {
    if (markers.size() != targets.size())
        vt::Log::warning("EdgeMarker on " + object().path() + ": " + std::to_string(markers.size()) + " markers for " +
                         std::to_string(targets.size()) + " targets; the first " +
                         std::to_string(std::min(markers.size(), targets.size())) + " are marked");
    // Read once: the presets hold for the level.
    on_ = accessibility::isOn(world(), accessibility::SoundVisible);
    // Covers surplus markers and the preset being off, since lateUpdate reaches neither.
    for (const auto& m : markers)
        if (m) m->setActive(false);
}

void EdgeMarker::lateUpdate() {
    if (!on_) return;
    const vt::Camera* camera = vt::Camera::main(world());
    const auto& input = world().service<vt::Input>();
    const int w = input.screenWidth(), h = input.screenHeight();
    std::vector<vt::Rect> keepOut;
    for (const auto& c : clearOf) {
        vt::Rect r;
        if (c && c->activeInHierarchy() && coverOf(*c, r)) keepOut.push_back(r);
    }
    for (std::size_t i = 0; i < markers.size() && i < targets.size(); ++i) {
        vt::Object* marker = markers[i].get();
        if (!marker) continue;
        const vt::Object* target = targets[i].get();
        // A marker shown last frame must be hidden here, or it would stay up after its target is
        // gone or switched off.
        if (!camera || !target || !target->activeInHierarchy()) {
            marker->setActive(false);
            continue;
        }
        auto* rt = marker->getComponent<vt::RectTransform>();
        const auto* parentRt = marker->parent() ? marker->parent()->getComponent<vt::RectTransform>() : nullptr;
        const vt::Rect area = parentRt ? parentRt->canvasRect() : vt::Rect{0, 0, 1280, 720};
        // The inset is in canvas units but edgeSpot takes fractions; an area without size gives 0
        // instead of a division by zero.
        const vt::Vec2 frac{area.width > 0 ? inset.x / area.width : 0, area.height > 0 ? inset.y / area.height : 0};
        const EdgeSpot spot = edgeSpot(*camera, target->transform().position(), w, h, frac);
        marker->setActive(spot.shown);
        // A hidden marker is not added to keepOut, so it takes no room from later ones.
        if (!spot.shown || !rt) continue;
        const vt::Vec2 size = rt->size();
        const vt::Vec2 at = clearSpotNear({area.x + spot.at.x * area.width, area.y + spot.at.y * area.height}, size,
                                      spot.edge, area, inset, keepOut);
        keepOut.push_back({at.x - size.x / 2, at.y - size.y / 2, size.x, size.y});
        rt->anchorMin = rt->anchorMax = {area.width > 0 ? (at.x - area.x) / area.width : 0.5f,
                                         area.height > 0 ? (at.y - area.y) / area.height : 0.5f};
        // The anchors alone carry the position; a leftover offset would shift the marker from the
        // spot just checked.
        rt->anchoredPosition = {0, 0};
        if (i < arrows.size())
            if (vt::Image* arrow = arrows[i].get()) {
                // Indexed by ScreenEdge, so the names must keep that enum's order: Left, Right,
                // Top, Bottom.
                static constexpr const char* kArrow[] = {"arrow left", "arrow right", "arrow up", "arrow down"};
                arrow->sprite = kArrow[int(spot.edge)];
            }
    }
}

}  // namespace game
