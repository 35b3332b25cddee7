// Named sprites: the words of a name pick the drawing, and each drawing is the shape it claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/gl/SpritePainter.hpp"
#include "frontend/gl/SpriteSheet.hpp"
#include "platform/core/Log.hpp"

namespace frontend::test {

TEST(SpriteNames, words_in_a_name_pick_the_drawing) {
    const struct {
        const char* name;
        SpriteShape shape;
    } cases[] = {
        {"SteeringWheel", SpriteShape::SteeringWheel}, {"arrowLeft", SpriteShape::ArrowLeft},
        {"ArrowRight", SpriteShape::ArrowRight},       {"arrow_up", SpriteShape::ArrowUp},
        {"btn_pause", SpriteShape::Pause},             {"BrakePedal", SpriteShape::Pedal},
        {"gas", SpriteShape::Pedal},                   {"NitroBar", SpriteShape::RoundedRect},
        {"nitro", SpriteShape::Flame},                 {"RestartButton", SpriteShape::Restart},
        {"home", SpriteShape::Home},                   {"Next", SpriteShape::ChevronRight},
        {"Background", SpriteShape::RoundedRect},      {"back", SpriteShape::ChevronLeft},
        {"coinIcon", SpriteShape::Coin},               {"camera_switch", SpriteShape::Camera},
        {"MapMarker", SpriteShape::MapPin},            {"Knob", SpriteShape::Circle},
        {"roundedPanel", SpriteShape::RoundedRect},    {"close", SpriteShape::Close},
        {"lockIcon", SpriteShape::Lock},               {"settings", SpriteShape::Gear},
        {"soundOn", SpriteShape::Speaker},             {"star", SpriteShape::Star},
        {"rain drops", SpriteShape::RainDrops},        {"wiper blade", SpriteShape::WiperBlade},
        {"wiper icon", SpriteShape::Wiper},            {"frost", SpriteShape::Frost},
        {"arrows", SpriteShape::ArrowPair},            {"arrow pair", SpriteShape::ArrowPair},
        {"view switch", SpriteShape::ViewSwitch},      {"eyeIcon", SpriteShape::ViewSwitch},
    };
    for (const auto& c : cases) EXPECT_EQ(shapeForName(c.name), c.shape) << c.name << " drew " << shapeName(shapeForName(c.name));
    bool known = true;
    EXPECT_EQ(shapeForName("zq", &known), SpriteShape::RoundedRect);
    EXPECT_FALSE(known);
}

namespace {
double coverage(const std::vector<std::uint8_t>& px) {
    double a = 0;
    for (std::size_t i = 3; i < px.size(); i += 4) a += px[i] / 255.0;
    return a / double(px.size() / 4);
}
int alphaAt(const std::vector<std::uint8_t>& px, int size, float x, float y) {
    // x, y in -1..1, y up.
    const int cx = std::clamp(int((x + 1) * 0.5f * float(size)), 0, size - 1);
    const int cy = std::clamp(int((1 - y) * 0.5f * float(size)), 0, size - 1);
    return px[(std::size_t(cy) * std::size_t(size) + std::size_t(cx)) * 4 + 3];
}
}  // namespace

TEST(SpriteDrawings, each_drawing_is_the_shape_its_name_says) {
    const int n = 128;
    const auto circle = paintSprite(SpriteShape::Circle, n);
    EXPECT_NEAR(coverage(circle), 3.14159 / 4 * 0.95 * 0.95, 0.01);
    EXPECT_EQ(alphaAt(circle, n, 0, 0), 255);
    EXPECT_EQ(alphaAt(circle, n, 0.98f, 0.98f), 0);
    // A ring is hollow, a wheel has a hub, spokes and a rim but no filling between them.
    const auto ring = paintSprite(SpriteShape::Ring, n);
    EXPECT_EQ(alphaAt(ring, n, 0, 0), 0);
    EXPECT_EQ(alphaAt(ring, n, 0.82f, 0), 255);
    const auto wheel = paintSprite(SpriteShape::SteeringWheel, n);
    EXPECT_EQ(alphaAt(wheel, n, 0, 0), 255);
    EXPECT_EQ(alphaAt(wheel, n, 0, 0.8f), 255);
    EXPECT_EQ(alphaAt(wheel, n, 0.45f, 0.45f), 0);
    // The arrows point where they say: the tip side is narrow, the tail side is the shaft.
    const auto right = paintSprite(SpriteShape::ArrowRight, n), left = paintSprite(SpriteShape::ArrowLeft, n);
    EXPECT_EQ(alphaAt(right, n, 0.3f, 0.4f), 255);  // the head is wide
    EXPECT_EQ(alphaAt(right, n, -0.5f, 0.4f), 0);   // the shaft is thin
    EXPECT_EQ(alphaAt(left, n, -0.3f, 0.4f), 255);
    EXPECT_EQ(alphaAt(left, n, 0.5f, 0.4f), 0);
    // The pair: a head pointing out at each side, nothing between them.
    const auto pair = paintSprite(SpriteShape::ArrowPair, n);
    EXPECT_EQ(alphaAt(pair, n, -0.3f, 0), 255);
    EXPECT_EQ(alphaAt(pair, n, 0.3f, 0), 255);
    EXPECT_EQ(alphaAt(pair, n, 0, 0), 0);
    EXPECT_EQ(alphaAt(pair, n, -0.3f, 0.6f), 0);  // the heads point out to the sides
    // A pause sign is two bars with a gap.
    const auto pause = paintSprite(SpriteShape::Pause, n);
    EXPECT_EQ(alphaAt(pause, n, 0, 0), 0);
    EXPECT_EQ(alphaAt(pause, n, 0.35f, 0), 255);
    // Edges are smooth: some pixels are partly covered.
    int partial = 0;
    for (std::size_t i = 3; i < circle.size(); i += 4) partial += circle[i] > 0 && circle[i] < 255;
    EXPECT_GT(partial, 100);
}

TEST(SpriteDrawings, rain_drops_wrap_at_the_edges_and_frost_gathers_at_them) {
    const int n = 128;
    const auto drops = paintSprite(SpriteShape::RainDrops, n);
    // Some of the glass is wet, most is clear, and nothing is fully opaque but the glints.
    const double wet = coverage(drops);
    EXPECT_GT(wet, 0.02);
    EXPECT_LT(wet, 0.5);
    // Tiles meet without a seam: across the wrap (last column to first, top row to bottom) the
    // alpha steps no more than between any two neighbours inside the cell.
    auto a = [&](int x, int y) { return int(drops[(std::size_t(y) * n + std::size_t(x)) * 4 + 3]); };
    int inside = 0, wrap = 0, crossing = 0;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k + 1 < n; ++k) inside = std::max({inside, std::abs(a(k, i) - a(k + 1, i)), std::abs(a(i, k) - a(i, k + 1))});
        wrap = std::max({wrap, std::abs(a(n - 1, i) - a(0, i)), std::abs(a(i, n - 1) - a(i, 0))});
        crossing += a(0, i) > 0 && a(n - 1, i) > 0;
    }
    EXPECT_GT(crossing, 0) << "some drop crosses an edge, so the wrap is tested";
    EXPECT_LE(wrap, inside);
    const auto frost = paintSprite(SpriteShape::Frost, n);
    EXPECT_EQ(alphaAt(frost, n, 0, 0), 0);
    EXPECT_GT(alphaAt(frost, n, 0.97f, 0.97f), 128);
    // The wiper icon shows its blade; the blade sprite is solid down its length.
    EXPECT_EQ(alphaAt(paintSprite(SpriteShape::WiperBlade, n), n, 0, 0.9f), 255);
    EXPECT_EQ(alphaAt(paintSprite(SpriteShape::Wiper, n), n, -0.2f, 0.0f), 255);
}

TEST(SpriteSheet, names_share_a_cell_per_drawing_and_an_unknown_name_is_logged_once) {
    vt::LogCapture log;
    SpriteSheet sheet;
    const SpriteCell& a = sheet.cell("arrowLeft");
    const SpriteCell& b = sheet.cell("ArrowLeft_big");
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.shape, SpriteShape::ArrowLeft);
    EXPECT_LT(a.u0, a.u1);
    EXPECT_LT(a.v0, a.v1);
    sheet.cell("qwerty");
    sheet.cell("qwerty");
    EXPECT_EQ(log.count("qwerty"), 1u);
    // The plain square is solid white where untextured quads sample it.
    const int x = int(sheet.whiteU() * SpriteSheet::kSize), y = int(sheet.whiteV() * SpriteSheet::kSize);
    const std::size_t i = (std::size_t(y) * SpriteSheet::kSize + std::size_t(x)) * 4;
    EXPECT_EQ(sheet.pixels()[i], 255);
    EXPECT_EQ(sheet.pixels()[i + 3], 255);
}

}  // namespace frontend::test
