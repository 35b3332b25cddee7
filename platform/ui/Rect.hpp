#pragma once
// Axis-aligned rectangles of the UI, origin bottom left, y up (screen pixels or canvas units).
#include "platform/core/Math.hpp"

namespace vt {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count, so two rects that share an edge both take a point on it; the topmost wins.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr Rect scaled(float s) const { return {x * s, y * s, width * s, height * s}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Where a rectangle's own space lies in its canvas: canvas = local * scale + offset. Scaled
// parents (a pulsing button) scale everything inside them about their pivot.
struct UiFrame {
    Rect local;
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    constexpr Vec2 toCanvas(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // A rect squeezed below zero size is empty; a mirrored one (negative scale) is not.
    constexpr Rect canvasRect() const {
        Vec2 a = toCanvas(local.min());
        Vec2 b = toCanvas({local.x + (local.width > 0 ? local.width : 0), local.y + (local.height > 0 ? local.height : 0)});
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, b.x > a.x ? b.x - a.x : a.x - b.x,
                b.y > a.y ? b.y - a.y : a.y - b.y};
    }
};

}  // namespace vt
