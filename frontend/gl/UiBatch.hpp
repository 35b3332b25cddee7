#pragma once
// Screen-space triangles for the UI: each vertex samples either the sprite atlas (kind 0) or
// the glyph atlas (kind 1), so a whole canvas stack goes out in one draw call, in order.
// Geometry is built on the CPU here, where tests can check it without a GL context.
#include <vector>

#include "frontend/gl/SpriteSheet.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Rect.hpp"

namespace frontend {

struct UiVertex {
    float x, y;
    float u, v;
    float r, g, b, a;
    float kind;
};

struct UvRect {
    float u0, v0, u1, v1;  // v0 is the top row of the image (atlas rows go down)
};

class UiBatch {
public:
    void clear() { vertices_.clear(); }
    const std::vector<UiVertex>& vertices() const { return vertices_; }

    // A rectangle (origin bottom left) showing `uv`, cut to `clip` when given.
    void quad(const vt::Rect& r, const UvRect& uv, vt::Color c, float kind = 0, const vt::Rect* clip = nullptr);
    // An image: nine slices for rounded panels (corner size in pixels), its fill amount and method.
    void image(const vt::Rect& r, const SpriteCell& cell, vt::Color c, float fill, vt::Image::FillMethod method,
               float cornerPixels);
    // A frame of `thickness` pixels just outside the rectangle (the keyboard focus).
    void outline(const vt::Rect& r, const SpriteCell& cell, vt::Color c, float thickness);
    // Everything added until it is lifted is cut to `view` too (a scroll view's viewport).
    void setViewClip(const vt::Rect& view) {
        view_ = view;
        hasView_ = true;
    }
    void clearViewClip() { hasView_ = false; }
    // Sum of the triangles' areas, for tests of fills.
    double coveredArea() const;

    // Tiled images: this many tiles over the shorter side, none smaller than kMinTile pixels.
    static constexpr float kTilesAcross = 5.0f;
    static constexpr float kMinTile = 48.0f;

private:
    void tiled(const vt::Rect& r, const UvRect& uv, vt::Color c, const vt::Rect& clip);
    void radial(const vt::Rect& r, const UvRect& uv, vt::Color c, float fill);
    std::vector<UiVertex> vertices_;
    vt::Rect view_;
    bool hasView_ = false;
};

}  // namespace frontend
