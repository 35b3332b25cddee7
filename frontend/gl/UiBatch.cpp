/*
 * Turns UI rectangles into a flat list of triangles, appended in call order so that later ones
 * paint over earlier ones. An image is laid out by its fill and its cell's shape; plain, sliced
 * and tiled images and outlines all end in quad, which cuts the geometry and moves the texture
 * coordinates with it. The view clip is kept between calls, so quad goes on applying it until it
 * is lifted.
 */
#include "frontend/gl/UiBatch.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void UiBatch::quad(const vt::Rect& r, const UvRect& uv, vt::Color c, float kind, const vt::Rect* clip) {
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Written as negations so that a NaN size is dropped along with empty and negative ones.
    if (!(x1 > x0) || !(y1 > y0)) return;
    float u0 = uv.u0, u1 = uv.u1, vb = uv.v1, vt_ = uv.v0;  // v at the bottom and at the top
    vt::Rect both;
    // The view clip narrows the caller's clip rather than replacing it. The result lives outside
    // this block because clip points at it afterwards.
    if (hasView_) {
        if (clip) {
            const float bx0 = std::max(clip->x, view_.x), by0 = std::max(clip->y, view_.y);
            const float bx1 = std::min(clip->x + clip->width, view_.x + view_.width);
            const float by1 = std::min(clip->y + clip->height, view_.y + view_.height);
            // Without an overlap the size becomes 0 instead of negative, and the test below drops
            // the quad.
            both = {bx0, by0, std::max(0.0f, bx1 - bx0), std::max(0.0f, by1 - by0)};
        } else {
            both = view_;
        }
        clip = &both;
    }
    if (clip) {
        const float cx0 = std::max(x0, clip->x), cy0 = std::max(y0, clip->y);
        const float cx1 = std::min(x1, clip->x + clip->width), cy1 = std::min(y1, clip->y + clip->height);
        if (!(cx1 > cx0) || !(cy1 > cy0)) return;
        const float w = x1 - x0, h = y1 - y0;
        // The cut edges are turned into fractions of the uncut rectangle, so this must come before
        // x0 to y1 are overwritten. A quad from x 0 to 100 cut at 25 starts a quarter of the way
        // from u0 to u1: the picture is cropped, not squeezed.
        const float nu0 = lerp(u0, u1, (cx0 - x0) / w), nu1 = lerp(u0, u1, (cx1 - x0) / w);
        const float nvb = lerp(vb, vt_, (cy0 - y0) / h), nvt = lerp(vb, vt_, (cy1 - y0) / h);
        x0 = cx0; x1 = cx1; y0 = cy0; y1 = cy1;
        u0 = nu0; u1 = nu1; vb = nvb; vt_ = nvt;
    }
    const UiVertex a{x0, y0, u0, vb, c.r, c.g, c.b, c.a, kind};
    const UiVertex b{x1, y0, u1, vb, c.r, c.g, c.b, c.a, kind};
    const UiVertex d{x1, y1, u1, vt_, c.r, c.g, c.b, c.a, kind};
    const UiVertex e{x0, y1, u0, vt_, c.r, c.g, c.b, c.a, kind};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiBatch::image(const vt::Rect& r, const SpriteCell& cell, vt::Color c, float fill, vt::Image::FillMethod method,
                    float cornerPixels) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill <= 0 || !(r.width > 0) || !(r.height > 0)) return;
    const UvRect uv{cell.u0, cell.v0, cell.u1, cell.v1};
    // A partial radial fill stretches the whole cell, whatever its shape; a full one falls through
    // to the ordinary layouts.
    if (fill < 1 && method == vt::Image::FillMethod::Radial360) {
        radial(r, uv, c, fill);
        return;
    }
    vt::Rect clipRect = r;
    // The layout keeps its full size and only the clip shrinks, from the left or from the bottom.
    // At fill 0.25 a 200 pixel wide bar shows its left 50 pixels.
    if (fill < 1) {
        if (method == vt::Image::FillMethod::Horizontal) clipRect.width = r.width * fill;
        else clipRect.height = r.height * fill;
    }
    const vt::Rect* clip = fill < 1 ? &clipRect : nullptr;
    if (isTiled(cell.shape)) {
        tiled(r, uv, c, clip ? *clip : r);
        return;
    }
    if (!isNineSlice(cell.shape)) {
        quad(r, uv, c, 0, clip);
        return;
    }
    // Nine slices: corners keep their size, edges and centre stretch.
    const float k = std::min({cornerPixels, r.width * 0.5f, r.height * 0.5f});
    const float du = (uv.u1 - uv.u0) * kRoundedCorner, dv = (uv.v1 - uv.v0) * kRoundedCorner;
    // k is at most half of either side, so opposite corners can meet but not cross. A 20 pixel
    // high panel with 16 pixel corners gets k = 10, and its middle row, with no height left, is
    // dropped by quad.
    const float xs[4] = {r.x, r.x + k, r.x + r.width - k, r.x + r.width};
    const float ys[4] = {r.y, r.y + k, r.y + r.height - k, r.y + r.height};
    const float us[4] = {uv.u0, uv.u0 + du, uv.u1 - du, uv.u1};
    const float vs[4] = {uv.v1, uv.v1 - dv, uv.v0 + dv, uv.v0};  // bottom to top
    // Rows run upwards while v0 means the top of a cell, hence vs[j + 1] before vs[j].
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j + 1], us[i + 1], vs[j]}, c, 0, clip);
}

void UiBatch::radial(const vt::Rect& r, const UvRect& uv, vt::Color c, float fill) {
    // Clockwise from the top, as a fan from the centre through the rectangle's corners.
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    const float cx = r.x + hw, cy = r.y + hh;
    const float pi = 3.14159265358979f;
    // Angles are measured from straight up, so this is the angle to the top right corner: 45
    // degrees for a square.
    const float corner = std::atan2(hw, hh);
    const float end = fill * 2 * pi;
    float angles[6];
    int n = 0;
    angles[n++] = 0;
    // Corners come in rising order and only those before the end count, so angles holds at most
    // six entries. A square at fill 0.5 gives 0, 45, 135 and 180 degrees, which makes three
    // triangles.
    for (float a : {corner, pi - corner, pi + corner, 2 * pi - corner})
        if (a < end) angles[n++] = a;
    angles[n++] = end;
    // Follows the ray from the centre to whichever side it meets first. A ray almost parallel to a
    // side gets a huge distance for it, which loses the min and avoids a division by zero.
    auto point = [&](float a, float& x, float& y) {
        const float dx = std::sin(a), dy = std::cos(a);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        x = cx + dx * t;
        y = cy + dy * t;
    };
    auto vertex = [&](float x, float y) {
        const float s = (x - r.x) / r.width, t = (y - r.y) / r.height;
        return UiVertex{x, y, lerp(uv.u0, uv.u1, s), lerp(uv.v1, uv.v0, t), c.r, c.g, c.b, c.a, 0};
    };
    const UiVertex centre = vertex(cx, cy);
    for (int i = 0; i + 1 < n; ++i) {
        float x0, y0, x1, y1;
        point(angles[i], x0, y0);
        point(angles[i + 1], x1, y1);
        vertices_.insert(vertices_.end(), {centre, vertex(x0, y0), vertex(x1, y1)});
    }
}

void UiBatch::outline(const vt::Rect& r, const SpriteCell& cell, vt::Color c, float t) {
    if (!(t > 0) || !(r.width > 0) || !(r.height > 0)) return;
    const UvRect uv{cell.u0, cell.v0, cell.u1, cell.v1};
    // The bottom and top strips include the corners and the sides do not, so no pixel is blended
    // twice when the colour is translucent.
    const float x0 = r.x - t, y0 = r.y - t, w = r.width + 2 * t;
    quad({x0, y0, w, t}, uv, c);                          // bottom
    quad({x0, r.y + r.height, w, t}, uv, c);              // top
    quad({x0, r.y, t, r.height}, uv, c);                  // left
    quad({r.x + r.width, r.y, t, r.height}, uv, c);       // right
}

void UiBatch::tiled(const vt::Rect& r, const UvRect& uv, vt::Color c, const vt::Rect& clip) {
    // Whole tiles from the bottom left, each cut to what shows; the cell wraps, so they meet cleanly.
    const float tile = std::max(kMinTile, std::min(r.width, r.height) / kTilesAcross);
    for (float y = r.y; y < r.y + r.height; y += tile)
        for (float x = r.x; x < r.x + r.width; x += tile) {
            // Each quad keeps the full tile as its bounds and is cut by shown, so tiles at the
            // edges are cropped at the same texture scale. The size of shown may be negative when
            // nothing overlaps; quad then adds nothing.
            vt::Rect bounds{x, y, tile, tile};
            vt::Rect shown{std::max(clip.x, r.x), std::max(clip.y, r.y), 0, 0};
            shown.width = std::min(clip.x + clip.width, r.x + r.width) - shown.x;
            shown.height = std::min(clip.y + clip.height, r.y + r.height) - shown.y;
            quad(bounds, uv, c, 0, &shown);
        }
}

double UiBatch::coveredArea() const {
    double a = 0;
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const UiVertex &p = vertices_[i], &q = vertices_[i + 1], &s = vertices_[i + 2];
        // Half the absolute cross product, so the winding does not matter. Overlapping triangles
        // are counted once each.
        a += std::fabs(double(q.x - p.x) * double(s.y - p.y) - double(s.x - p.x) * double(q.y - p.y)) * 0.5;
    }
    return a;
}

}  // namespace frontend
