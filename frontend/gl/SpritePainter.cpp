/*
 * Paints icon shapes into RGBA pixels from formulas, and picks a shape for a sprite by words in
 * its name. For most shapes paintSprite asks shape for a signed distance at each pixel centre,
 * negative inside, and turns it into an alpha with a soft edge one pixel wide; a separate shade
 * greys the details. Rain drops and frost skip that path and have painters that fill the buffer
 * themselves. The static tables are constant once built, so the same shape and size give the same
 * pixels on every call.
 */
#include "frontend/gl/SpritePainter.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace frontend {

namespace {

// A point or vector in cell units: the cell spans -1 to 1 on both axes, y up.
struct P {
    float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float dotp(P a, P b) { return a.x * b.x + a.y * b.y; }
float len(P a) { return std::sqrt(dotp(a, a)); }

// The outline helpers from here on return a signed distance: negative inside, 0 on the edge,
// positive outside. Keeping that sign is what lets unite and cut combine them.
float circle(P p, P c, float r) { return len(p - c) - r; }
// The band reaches halfWidth to each side of r: radius 0.82 with 0.12 covers 0.70 to 0.94.
float ring(P p, P c, float r, float halfWidth) { return std::fabs(len(p - c) - r) - halfWidth; }
// `half` includes the rounded corners: the box is shrunk by r and the distance grown back by it.
// With half width 0.55 and r 0.2, the point (0.75, 0) gives q.x = 0.4, and 0.4 - 0.2 = 0.2, its
// true distance from the side. The min term supplies the negative values inside the shrunk box.
float roundedBox(P p, P c, P half, float r) {
    P q{std::fabs(p.x - c.x) - half.x + r, std::fabs(p.y - c.y) - half.y + r};
    P o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return len(o) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A stroke with round ends: h is the nearest place on the line from a to b, held to 0..1. The 1e-9
// floor avoids a division by zero when a and b coincide, which then gives a plain disc.
float segment(P p, P a, P b, float halfWidth) {
    P pa = p - a, ba = b - a;
    float h = std::clamp(dotp(pa, ba) / std::max(dotp(ba, ba), 1e-9f), 0.0f, 1.0f);
    return len(pa - ba * h) - halfWidth;
}
// Works for either winding and for concave outlines. The outline closes itself, the last corner
// joining the first, so do not repeat the first one. Neighbouring corners must differ, because
// each edge's squared length is a divisor.
template <std::size_t N>
float polygon(P p, const std::array<P, N>& v) {
    // Squared distances are compared in the loop, so a single square root at the end is enough.
    float d = dotp(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
        P e = v[j] - v[i], w = p - v[i];
        P b = w - e * std::clamp(dotp(w, e) / dotp(e, e), 0.0f, 1.0f);
        d = std::min(d, dotp(b, b));
        // An edge flips the sign when a horizontal ray from p crosses it, so an odd number of
        // crossings ends as inside. The height tests take one end with >= and the other with <, so
        // a corner exactly level with p is not counted for both of its edges.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float unite(float a, float b) { return std::min(a, b); }
// Keeps what is in a but not in b: negating b swaps its inside and outside, and max intersects the
// two.
float cut(float a, float b) { return std::max(a, -b); }
// Turns the sample point clockwise, which makes the drawn shape turn counterclockwise by `deg`. At
// 90, the point (0, 1) becomes (1, 0), so the top of the cell reads the right arrow's tip and the
// arrow points up.
P rot(P p, float deg) {
    float a = deg * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    return {c * p.x + s * p.y, -s * p.x + c * p.y};
}

float arrowRight(P p) {
    static const std::array<P, 7> v{{{-0.8f, -0.22f}, {0.05f, -0.22f}, {0.05f, -0.6f}, {0.85f, 0},
                                     {0.05f, 0.6f}, {0.05f, 0.22f}, {-0.8f, 0.22f}}};
    return polygon(p, v);
}

// Distance in cell units (the cell spans -1..1) and a shade (1 white, lower greys) for a point.
float shape(SpriteShape s, P p, float& shade) {
    // Set first, so a case only has to touch it for its darker details. Those are plain inside
    // tests: they change the grey, not the outline, and have no soft edge.
    shade = 1;
    switch (s) {
        // Opaque right up to the cell's border: at size 64 the outermost pixel centre lies at
        // 0.984, half a pixel inside, which paintSprite turns into alpha 1.
        case SpriteShape::Square: return roundedBox(p, {0, 0}, {1, 1}, 0);
        case SpriteShape::RoundedRect: return roundedBox(p, {0, 0}, {0.98f, 0.98f}, 2 * kRoundedCorner);
        case SpriteShape::Circle: return circle(p, {0, 0}, 0.95f);
        case SpriteShape::Ring: return ring(p, {0, 0}, 0.82f, 0.12f);
        case SpriteShape::SoftDot: return circle(p, {0, 0}, 0.95f);
        case SpriteShape::ArrowRight: return arrowRight(p);
        case SpriteShape::ArrowLeft: return arrowRight(rot(p, 180));
        case SpriteShape::ArrowUp: return arrowRight(rot(p, 90));
        case SpriteShape::ArrowDown: return arrowRight(rot(p, -90));
        // Both strokes end at the same point with equal width, so their round ends merge into one
        // smooth tip.
        case SpriteShape::ChevronRight:
            return unite(segment(p, {-0.3f, 0.6f}, {0.35f, 0}, 0.14f), segment(p, {0.35f, 0}, {-0.3f, -0.6f}, 0.14f));
        case SpriteShape::ChevronLeft:
            return unite(segment(p, {0.3f, 0.6f}, {-0.35f, 0}, 0.14f), segment(p, {-0.35f, 0}, {0.3f, -0.6f}, 0.14f));
        case SpriteShape::SteeringWheel: {
            float d = ring(p, {0, 0}, 0.8f, 0.13f);
            d = unite(d, circle(p, {0, 0}, 0.24f));
            d = unite(d, segment(p, {-0.8f, 0.05f}, {0, 0}, 0.1f));
            d = unite(d, segment(p, {0.8f, 0.05f}, {0, 0}, 0.1f));
            d = unite(d, segment(p, {0, -0.8f}, {0, 0}, 0.1f));
            if (circle(p, {0, 0}, 0.12f) < 0) shade = 0.7f;
            return d;
        }
        case SpriteShape::Pedal: {
            float d = roundedBox(p, {0, 0}, {0.55f, 0.9f}, 0.2f);
            for (float y : {-0.5f, -0.17f, 0.17f, 0.5f})
                if (segment(p, {-0.35f, y}, {0.35f, y}, 0.06f) < 0) shade = 0.6f;
            return d;
        }
        case SpriteShape::Pause:
            return unite(roundedBox(p, {-0.35f, 0}, {0.18f, 0.7f}, 0.08f), roundedBox(p, {0.35f, 0}, {0.18f, 0.7f}, 0.08f));
        case SpriteShape::Play: {
            static const std::array<P, 3> v{{{-0.5f, -0.75f}, {0.8f, 0}, {-0.5f, 0.75f}}};
            return polygon(p, v);
        }
        case SpriteShape::Home: {
            static const std::array<P, 9> v{{{-0.6f, -0.8f}, {-0.6f, 0.1f}, {-0.85f, 0.1f}, {0, 0.85f},
                                             {0.85f, 0.1f}, {0.6f, 0.1f}, {0.6f, -0.8f}, {0.18f, -0.8f}, {-0.18f, -0.8f}}};
            float d = polygon(p, v);
            // The door reaches down to -0.82, just past the floor at -0.8, so no sliver of wall is
            // left beneath it.
            return cut(d, roundedBox(p, {0, -0.5f}, {0.18f, 0.32f}, 0.02f));
        }
        case SpriteShape::Restart: {
            float d = ring(p, {0, 0}, 0.62f, 0.12f);
            const float a = std::atan2(p.y, p.x) * 180 / 3.14159265f;  // gap at the upper right
            // Raising the distance to at least 0.2 erases that part of the ring: at size 64 it
            // counts as 6.4 pixels outside. The arrow head then fills the gap, so it must be
            // united after this step.
            if (a > 20 && a < 70) d = std::max(d, 0.2f);
            static const std::array<P, 3> head{{{0.32f, 0.72f}, {0.82f, 0.92f}, {0.72f, 0.38f}}};
            return unite(d, polygon(p, head));
        }
        case SpriteShape::Close:
            return unite(segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f), segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
        case SpriteShape::Star: {
            // Ten corners, 36 degrees apart from the top, alternate between radius 0.95 and 0.4. A
            // five-pointed star reaches higher than it reaches low, so the shift by 0.05 centres
            // it better: y runs from 0.9 to about -0.82.
            std::array<P, 10> v;
            for (int i = 0; i < 10; ++i) {
                const float r = i % 2 ? 0.4f : 0.95f;
                const float a = 3.14159265f / 2 + float(i) * 3.14159265f / 5;
                v[std::size_t(i)] = {r * std::cos(a), r * std::sin(a) - 0.05f};
            }
            return polygon(p, v);
        }
        case SpriteShape::Coin: {
            if (ring(p, {0, 0}, 0.68f, 0.06f) < 0) shade = 0.75f;
            if (roundedBox(p, {0, 0}, {0.1f, 0.38f}, 0.05f) < 0) shade = 0.75f;
            return circle(p, {0, 0}, 0.92f);
        }
        case SpriteShape::Lock: {
            float shackle = ring(p, {0, 0.25f}, 0.38f, 0.1f);
            // Only the upper half of the ring stays. The straight legs start at its ends with the
            // same half width, so the joint is flush, and they stop at 0, inside the body, whose
            // top is at 0.13.
            if (p.y < 0.25f) shackle = std::max(shackle, 0.2f);
            shackle = unite(shackle, segment(p, {-0.38f, 0.25f}, {-0.38f, 0.0f}, 0.1f));
            shackle = unite(shackle, segment(p, {0.38f, 0.25f}, {0.38f, 0.0f}, 0.1f));
            float body = roundedBox(p, {0, -0.35f}, {0.62f, 0.48f}, 0.1f);
            if (circle(p, {0, -0.3f}, 0.12f) < 0) shade = 0.6f;
            return unite(body, shackle);
        }
        case SpriteShape::Gear: {
            const float a = std::atan2(p.y, p.x);
            // cos(8a) gives eight teeth round the circle; scaling by 3 and clamping flattens tips
            // and gaps, so the radius moves between 0.58 and 0.86 with steep flanks.
            const float teeth = std::clamp(std::cos(8 * a) * 3.0f, -1.0f, 1.0f);
            float d = len(p) - (0.72f + 0.14f * teeth);
            // On the flanks the radial difference is larger than the true distance. The factor 0.8
            // leaves the outline where it is, as 0 stays 0, but spreads the soft edge by a
            // quarter. The hole is cut afterwards and keeps its own edge.
            return cut(d * 0.8f, circle(p, {0, 0}, 0.28f));
        }
        case SpriteShape::Speaker: {
            static const std::array<P, 6> v{{{-0.8f, -0.28f}, {-0.45f, -0.28f}, {0.05f, -0.7f},
                                             {0.05f, 0.7f}, {-0.45f, 0.28f}, {-0.8f, 0.28f}}};
            float d = polygon(p, v);
            for (float r : {0.4f, 0.68f}) {
                float w = ring(p, {0.05f, 0}, r, 0.07f);
                // Cuts each ring down to a wedge facing right, about 48 degrees above and below
                // the axis, clear of the cone.
                if (p.x < 0.2f || std::fabs(p.y) > p.x * 1.1f) w = std::max(w, 0.2f);
                d = unite(d, w);
            }
            return d;
        }
        case SpriteShape::Camera: {
            float d = roundedBox(p, {0, -0.1f}, {0.85f, 0.55f}, 0.14f);
            d = unite(d, roundedBox(p, {-0.2f, 0.5f}, {0.3f, 0.15f}, 0.06f));
            // The order matters: the hole is cut before the smaller lens disc is added, or the cut
            // would remove the lens as well.
            d = cut(d, circle(p, {0, -0.1f}, 0.36f));
            return unite(d, circle(p, {0, -0.1f}, 0.22f));
        }
        case SpriteShape::ViewSwitch: {
            // The eye: two arcs' lens with a pupil, and two arcs with heads turning round it.
            float d = std::max(circle(p, {0, -0.62f}, 0.95f), circle(p, {0, 0.62f}, 0.95f));
            // Taking a thinner lens out of the first leaves only an outline. On the vertical axis
            // it runs from 0.18 to 0.33, so the pupil of radius 0.17 just fits beneath it.
            d = cut(d, std::max(circle(p, {0, -0.62f}, 0.8f), circle(p, {0, 0.62f}, 0.8f)));
            d = unite(d, circle(p, {0, 0}, 0.17f));
            float arcs = ring(p, {0, 0}, 0.82f, 0.07f);
            // Drops the ring's left and right parts, leaving one arc above and one below. The two
            // heads are each other's mirror through the centre, so both arrows turn the same way.
            if (std::fabs(p.y) < 0.42f) arcs = std::max(arcs, 0.3f);
            d = unite(d, arcs);
            static const std::array<P, 3> headTop{{{0.52f, 0.82f}, {0.8f, 0.52f}, {0.96f, 0.96f}}};
            static const std::array<P, 3> headBottom{{{-0.52f, -0.82f}, {-0.8f, -0.52f}, {-0.96f, -0.96f}}};
            return unite(d, unite(polygon(p, headTop), polygon(p, headBottom)));
        }
        case SpriteShape::Flame: {
            static const std::array<P, 3> tip{{{-0.5f, -0.35f}, {0.1f, 0.95f}, {0.5f, -0.35f}}};
            float d = unite(circle(p, {0, -0.4f}, 0.52f), polygon(p, tip));
            if (circle(p, {0, -0.45f}, 0.25f) < 0) shade = 0.7f;
            return d;
        }
        case SpriteShape::MapPin: {
            static const std::array<P, 3> tip{{{-0.52f, 0.1f}, {0, -0.95f}, {0.52f, 0.1f}}};
            float d = unite(circle(p, {0, 0.3f}, 0.58f), polygon(p, tip));
            return cut(d, circle(p, {0, 0.3f}, 0.24f));
        }
        case SpriteShape::Check:
            return unite(segment(p, {-0.65f, 0.0f}, {-0.2f, -0.5f}, 0.15f), segment(p, {-0.2f, -0.5f}, {0.7f, 0.55f}, 0.15f));
        case SpriteShape::WiperBlade: {
            // A long dark blade with its rubber edge down the middle.
            if (std::fabs(p.x) < 0.12f) shade = 0.55f;
            return roundedBox(p, {0, 0}, {0.7f, 0.99f}, 0.3f);
        }
        case SpriteShape::Wiper: {
            // The swept arc of a windscreen and the blade standing in it.
            float arc = ring(p, {0, -0.7f}, 1.25f, 0.08f);
            if (p.y < -0.7f) arc = std::max(arc, 0.2f);
            // The arc's radius of 1.25 would run out of the cell at the sides; max with these
            // bounds trims it to 0.95 so it does not end at the tile's border.
            arc = std::max(arc, std::fabs(p.x) - 0.95f);
            arc = std::max(arc, std::fabs(p.y) - 0.95f);
            float blade = segment(p, {0.05f, -0.75f}, {-0.45f, 0.55f}, 0.11f);
            return unite(arc, unite(blade, circle(p, {0.05f, -0.75f}, 0.16f)));
        }
        case SpriteShape::ArrowPair: {
            // Left and right steering buttons side by side, as a control switch shows them.
            static const std::array<P, 3> l{{{-0.08f, 0.55f}, {-0.92f, 0}, {-0.08f, -0.55f}}};
            static const std::array<P, 3> r{{{0.08f, 0.55f}, {0.92f, 0}, {0.08f, -0.55f}}};
            return unite(polygon(p, l), polygon(p, r));
        }
        case SpriteShape::RainDrops:
        case SpriteShape::Frost: return 1;  // painted by their own rules below
        case SpriteShape::Count: break;
    }
    // One whole unit outside, which paintSprite turns into a clear pixel.
    return 1;
}

// A plain substring search: `lower` must already be in lower case, and so must `word`.
bool has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

struct Drop {
    float x, y, r;  // in the unit cell, y down
};

// The same drops in every run: a fixed little generator, not the world's.
const std::vector<Drop>& drops() {
    // Built on the first call and shared by later ones; the list must stay unchanged, or tiles
    // painted at different times would differ.
    static const std::vector<Drop> list = [] {
        std::vector<Drop> out;
        std::uint32_t state = 0x9e3779b9u;
        auto next = [&] {
            // Unsigned arithmetic wraps by definition, so the sequence is the same on every
            // platform. The top 24 bits fit a float exactly, which keeps the result below 1.
            state = state * 1664525u + 1013904223u;
            return float(state >> 8) / float(1u << 24);
        };
        for (int i = 0; i < 22; ++i) {
            const float big = next();
            // Values in braces are evaluated left to right, so x is drawn before y with any
            // compiler. Squaring `big` favours small drops: 0.5 gives a radius of about 0.032,
            // against a range of 0.018 to 0.073.
            out.push_back({next(), next(), 0.018f + 0.055f * big * big});
        }
        return out;
    }();
    return list;
}

// Water drops on glass, wrapping at the cell's edges so tiles meet without a seam: each drop
// clear in the middle, a darker rim where it bends the light, a bright glint at its upper left.
void paintDrops(std::vector<std::uint8_t>& px, int size) {
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (float(x) + 0.5f) / float(size), v = (float(y) + 0.5f) / float(size);
            float alpha = 0, shade = 1;
            for (const Drop& d : drops()) {
                float dx = u - d.x, dy = v - d.y;
                // Measures to the nearest copy of the drop across the border: a difference of 0.9
                // becomes -0.1. This is what makes opposite edges of the tile match.
                dx -= std::round(dx);
                dy -= std::round(dy);
                const float dist = std::sqrt(dx * dx + dy * dy) / d.r;
                if (dist >= 1.0f) continue;
                // The depth inside the rim in pixels, held to 1, so the outline fades over one
                // pixel at any tile size.
                const float edge = std::clamp((1.0f - dist) * d.r * float(size), 0.0f, 1.0f);
                float a = 0.28f + 0.6f * dist * dist * dist;
                // y points down here, so a drop is darkest in its upper part at 0.62 and lightens
                // to 0.92 towards the bottom.
                float sh = 0.62f + 0.3f * std::clamp(dy / d.r + 0.3f, 0.0f, 1.0f);
                const float gx = dx / d.r + 0.38f, gy = dy / d.r + 0.38f;
                if (gx * gx + gy * gy < 0.05f) {
                    a = 0.95f;
                    sh = 1.0f;
                }
                // Where drops overlap, the strongest alpha wins, while the shade comes from the
                // last drop in the list that covers the pixel.
                alpha = std::max(alpha, a * edge);
                shade = sh;
            }
            const std::size_t i = (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4;
            const auto g = std::uint8_t(std::lround(255 * shade));
            px[i] = g;
            px[i + 1] = g;
            // A slight blue tint. The cap is needed because 255 * 1.05 would not fit a byte and
            // would wrap to a dark value.
            px[i + 2] = std::uint8_t(std::lround(255 * std::min(1.0f, shade * 1.05f)));
            px[i + 3] = std::uint8_t(std::lround(255 * alpha));
        }
}

// Frost creeping in from the screen's edges: clear in the middle, thick in the corners, with
// a grain so it does not read as a plain vignette.
void paintFrost(std::vector<std::uint8_t>& px, int size) {
    const float half = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = (float(x) + 0.5f - half) / half, fy = (half - float(y) - 0.5f) / half;
            // A distance with the fourth power has level lines like a rounded square, so the frost
            // follows the screen's sides: 1 at the middle of a side, about 1.19 in a corner.
            const float edge = std::pow(std::pow(std::fabs(fx), 4.0f) + std::pow(std::fabs(fy), 4.0f), 0.25f);
            // A hash of the pixel position gives a grain that is the same in every run; the
            // multiplications may wrap.
            const std::uint32_t h = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u);
            const float grain = float((h >> 7) & 255u) / 255.0f;
            // Nothing shows below an edge value of 0.62, and full strength comes at 0.97. The
            // grain only thins the frost, down to 65%, so clear areas stay clear.
            const float a = std::clamp((edge - 0.62f) / 0.35f, 0.0f, 1.0f) * (0.65f + 0.35f * grain);
            const std::size_t i = (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4;
            px[i] = px[i + 1] = px[i + 2] = 255;
            px[i + 3] = std::uint8_t(std::lround(255 * a));
        }
}

}  // namespace

const char* shapeName(SpriteShape s) {
    // Indexed by the enum's value, so the names must stay in the enum's order, and a new shape
    // needs its name at the matching place. A value past the end gives "?".
    static const char* names[] = {"square", "rounded rect", "circle", "ring", "soft dot", "arrow right",
                                  "arrow left", "arrow up", "arrow down", "chevron right", "chevron left",
                                  "steering wheel", "pedal", "pause", "play", "home", "restart", "close",
                                  "star", "coin", "lock", "gear", "speaker", "camera", "flame", "map pin", "check",
                                  "rain drops", "wiper blade", "wiper", "frost", "arrow pair", "view switch"};
    const auto i = std::size_t(s);
    return i < std::size(names) ? names[i] : "?";
}

// The first matching test wins, so the order of the tests is part of the result. `known` may be
// null; it is set to false only when no word matched and the rounded rectangle is a fallback.
SpriteShape shapeForName(std::string_view name, bool* known) {
    std::string n(name);
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : n) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (known) *known = true;
    // Most specific words first: "SteeringWheel" is not a plain wheel, "arrowLeft" not an arrow.
    if (has(n, "rain") || has(n, "drops")) return SpriteShape::RainDrops;
    if (has(n, "wiper") || has(n, "wipe")) return has(n, "blade") ? SpriteShape::WiperBlade : SpriteShape::Wiper;
    if (has(n, "frost")) return SpriteShape::Frost;
    // The driving view's switch: an eye between two turning arrows, not a photo camera.
    if (has(n, "view") || has(n, "eye")) return SpriteShape::ViewSwitch;
    // Has to come before the ring test, because "steering" contains "ring".
    if (has(n, "steer") || has(n, "wheel")) return SpriteShape::SteeringWheel;
    // Gauges and tracks: a nitro bar is a bar, not a flame.
    if (has(n, "bar") || has(n, "gauge") || has(n, "fill") || has(n, "slider") || has(n, "progress") ||
        has(n, "track"))
        return SpriteShape::RoundedRect;
    if (has(n, "arrow")) {
        if (has(n, "arrows") || has(n, "pair")) return SpriteShape::ArrowPair;
        if (has(n, "left")) return SpriteShape::ArrowLeft;
        if (has(n, "up")) return SpriteShape::ArrowUp;
        if (has(n, "down")) return SpriteShape::ArrowDown;
        return SpriteShape::ArrowRight;
    }
    if (has(n, "next") || has(n, "forward")) return SpriteShape::ChevronRight;
    // "background" contains "back"; it is excluded here so that it can reach the panel words near
    // the end.
    if (has(n, "back") && !has(n, "background")) return SpriteShape::ChevronLeft;
    if (has(n, "prev")) return SpriteShape::ChevronLeft;
    if (has(n, "pedal") || has(n, "brake") || has(n, "gas") || has(n, "accel") || has(n, "throttle") ||
        has(n, "race"))
        return SpriteShape::Pedal;
    if (has(n, "pause")) return SpriteShape::Pause;
    // Must precede the play test, since "restart" contains "start" and "replay" contains "play".
    // In the same way "start" has to be tested before "star".
    if (has(n, "restart") || has(n, "retry") || has(n, "reload") || has(n, "replay")) return SpriteShape::Restart;
    if (has(n, "play") || has(n, "resume") || has(n, "start")) return SpriteShape::Play;
    if (has(n, "home") || has(n, "menu")) return SpriteShape::Home;
    if (has(n, "close") || has(n, "cross") || has(n, "exit") || has(n, "cancel")) return SpriteShape::Close;
    if (has(n, "star") || has(n, "rate")) return SpriteShape::Star;
    if (has(n, "coin") || has(n, "gold") || has(n, "money")) return SpriteShape::Coin;
    if (has(n, "lock")) return SpriteShape::Lock;
    if (has(n, "setting") || has(n, "gear") || has(n, "option")) return SpriteShape::Gear;
    if (has(n, "sound") || has(n, "music") || has(n, "audio") || has(n, "volume") || has(n, "speaker"))
        return SpriteShape::Speaker;
    if (has(n, "camera") || has(n, "cam")) return SpriteShape::Camera;
    if (has(n, "nitro") || has(n, "boost") || has(n, "fire") || has(n, "flame")) return SpriteShape::Flame;
    if (has(n, "marker") || has(n, "pin") || has(n, "location") || has(n, "map")) return SpriteShape::MapPin;
    if (has(n, "check") || has(n, "tick") || has(n, "done")) return SpriteShape::Check;
    if (has(n, "glow") || has(n, "soft") || has(n, "particle") || has(n, "spark") || has(n, "smoke"))
        return SpriteShape::SoftDot;
    if (has(n, "ring") || has(n, "outline")) return SpriteShape::Ring;
    // "round" is also part of "rounded" and "background", which mean a panel. So "RoundButton"
    // becomes a circle and "RoundedButton" a rounded rectangle.
    if (has(n, "circle") || has(n, "dot") || has(n, "knob") || has(n, "ball") || has(n, "radial") ||
        (has(n, "round") && !has(n, "rounded") && !has(n, "background")))
        return SpriteShape::Circle;
    if (has(n, "square") || has(n, "white") || has(n, "solid")) return SpriteShape::Square;
    if (has(n, "rounded") || has(n, "button") || has(n, "btn") || has(n, "panel") || has(n, "background") ||
        has(n, "bg") || has(n, "frame") || has(n, "uisprite") || has(n, "box"))
        return SpriteShape::RoundedRect;
    if (known) *known = false;
    return SpriteShape::RoundedRect;
}

// Returns size * size RGBA pixels, top row first, with straight alpha. A size of 0 gives an empty
// buffer.
std::vector<std::uint8_t> paintSprite(SpriteShape s, int size) {
    std::vector<std::uint8_t> px(std::size_t(size) * std::size_t(size) * 4, 0);
    if (s == SpriteShape::RainDrops) {
        paintDrops(px, size);
        return px;
    }
    if (s == SpriteShape::Frost) {
        paintFrost(px, size);
        return px;
    }
    const float half = float(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Cell units, y up; pixel centres.
            const P p{(float(x) + 0.5f - half) / half, (half - float(y) - 0.5f) / half};
            float shade = 1;
            // One cell unit is `half` pixels, so the edge stays equally sharp at any size.
            const float d = shape(s, p, shade) * half;  // pixels
            // Alpha is 0.5 on the outline, 1 from half a pixel inside and 0 from half a pixel
            // outside.
            float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The soft dot ignores the distance and fades from the centre: alpha is 0.25 at half
            // the radius and 0 from 1 outwards, so the corners stay clear.
            if (s == SpriteShape::SoftDot) {
                const float r = std::min(len(p), 1.0f);
                a = (1 - r) * (1 - r);
            }
            const std::size_t i = (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4;
            const auto v = std::uint8_t(std::lround(255 * shade));
            // Colour is written even where alpha is 0, so a filtered lookup at the outline does
            // not mix in black.
            px[i] = v;
            px[i + 1] = v;
            px[i + 2] = v;
            px[i + 3] = std::uint8_t(std::lround(255 * a));
        }
    return px;
}

}  // namespace frontend
