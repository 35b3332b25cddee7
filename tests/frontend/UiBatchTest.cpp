// UI geometry: fill amounts by method, nine-sliced panels, and clipping keeps the texture put.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/gl/UiBatch.hpp"

namespace frontend::test {

using Fill = vt::Image::FillMethod;

SpriteCell squareCell() {
    SpriteCell c;
    c.u0 = 0.1f;
    c.v0 = 0.2f;
    c.u1 = 0.3f;
    c.v1 = 0.4f;
    c.shape = SpriteShape::Square;
    return c;
}

TEST(UiFill, the_drawn_share_of_an_image_follows_its_fill_amount_for_every_method) {
    const vt::Rect r{100, 50, 200, 80};
    for (Fill m : {Fill::Horizontal, Fill::Vertical})
        for (float f : {0.0f, 0.1f, 0.25f, 0.4f, 0.5f, 0.8f, 1.0f}) {
            UiBatch b;
            b.image(r, squareCell(), {1, 1, 1, 1}, f, m, 0);
            EXPECT_NEAR(b.coveredArea() / (r.width * r.height), double(f), 1e-4) << int(m) << " at " << f;
        }
    // A radial fill sweeps an angle: on a square, each eighth of a turn is an eighth of the area.
    const vt::Rect sq{10, 10, 64, 64};
    for (float f : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f}) {
        UiBatch b;
        b.image(sq, squareCell(), {1, 1, 1, 1}, f, Fill::Radial360, 0);
        EXPECT_NEAR(b.coveredArea() / (64.0 * 64), double(f), 1e-4) << "radial at " << f;
    }
}

TEST(UiFill, horizontal_fills_grow_from_the_left_vertical_from_the_bottom_radial_clockwise_from_the_top) {
    const vt::Rect r{0, 0, 100, 100};
    auto extent = [&](Fill m, float f) {
        UiBatch b;
        b.image(r, squareCell(), {1, 1, 1, 1}, f, m, 0);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const UiVertex& v : b.vertices()) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        return std::array<float, 4>{x0, y0, x1, y1};
    };
    const auto h = extent(Fill::Horizontal, 0.3f), v = extent(Fill::Vertical, 0.3f);
    const float wantH[4] = {0, 0, 30, 100}, wantV[4] = {0, 0, 100, 30};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(h[std::size_t(i)], wantH[i], 1e-4);
        EXPECT_NEAR(v[std::size_t(i)], wantV[i], 1e-4);
    }
    // A quarter clockwise from the top is the upper right quarter.
    const auto q = extent(Fill::Radial360, 0.25f);
    EXPECT_NEAR(q[0], 50, 1e-3);
    EXPECT_NEAR(q[1], 50, 1e-3);
    EXPECT_NEAR(q[2], 100, 1e-3);
    EXPECT_NEAR(q[3], 100, 1e-3);
}

TEST(UiFill, a_cut_image_keeps_its_texture_where_it_was) {
    UiBatch b;
    const SpriteCell c = squareCell();
    b.image({0, 0, 100, 10}, c, {1, 1, 1, 1}, 0.5f, Fill::Horizontal, 0);
    float maxU = 0;
    for (const UiVertex& v : b.vertices()) maxU = std::max(maxU, v.u);
    EXPECT_NEAR(maxU, (c.u0 + c.u1) / 2, 1e-6);
}

TEST(UiNineSlice, a_rounded_panel_covers_its_rectangle_and_keeps_its_corners_at_their_size) {
    SpriteCell c = squareCell();
    c.shape = SpriteShape::RoundedRect;
    UiBatch b;
    b.image({10, 20, 300, 60}, c, {1, 1, 1, 1}, 1, Fill::Horizontal, 16);
    EXPECT_NEAR(b.coveredArea(), 300.0 * 60, 1e-2);
    EXPECT_EQ(b.vertices().size(), 9u * 6);
    // The bottom left corner slice is 16 x 16 pixels, showing the corner share of the cell.
    const UiVertex& v0 = b.vertices()[0];
    const UiVertex& v2 = b.vertices()[2];
    EXPECT_FLOAT_EQ(v2.x - v0.x, 16);
    EXPECT_FLOAT_EQ(v2.y - v0.y, 16);
    EXPECT_NEAR(v2.u - v0.u, (c.u1 - c.u0) * kRoundedCorner, 1e-6);
    // Smaller than two corners: the corners shrink to fit.
    UiBatch small;
    small.image({0, 0, 20, 10}, c, {1, 1, 1, 1}, 1, Fill::Horizontal, 16);
    EXPECT_NEAR(small.coveredArea(), 200, 1e-3);
}

TEST(UiTiled, drops_on_the_screen_repeat_at_tile_size_and_cover_exactly_their_rectangle) {
    SpriteCell c = squareCell();
    c.shape = SpriteShape::RainDrops;
    const struct {
        vt::Rect r;
        float fill;
    } cases[] = {
        {{0, 0, 1280, 720}, 1.0f},  // the whole screen
        {{5, 7, 1000, 333}, 1.0f},  // tiles cut at the right and top edges
        {{0, 0, 40, 30}, 1.0f},     // smaller than one tile
        {{0, 0, 1280, 720}, 0.5f},  // half filled from the left
    };
    for (const auto& k : cases) {
        UiBatch b;
        b.image(k.r, c, {1, 1, 1, 0.5f}, k.fill, Fill::Horizontal, 16);
        EXPECT_NEAR(b.coveredArea(), double(k.r.width) * k.fill * k.r.height, 1.0) << k.r.width << "x" << k.r.height;
        const float tile = std::max(UiBatch::kMinTile, std::min(k.r.width, k.r.height) / UiBatch::kTilesAcross);
        for (std::size_t i = 0; i + 2 < b.vertices().size(); i += 6) {
            const UiVertex& lo = b.vertices()[i];
            const UiVertex& hi = b.vertices()[i + 2];
            ASSERT_LE(hi.x - lo.x, tile + 1e-3f);
            ASSERT_LE(hi.y - lo.y, tile + 1e-3f);
            // A whole tile shows the whole cell; a cut one the matching share of it.
            EXPECT_NEAR((hi.u - lo.u) / (c.u1 - c.u0), (hi.x - lo.x) / tile, 1e-3f);
        }
    }
    // The whole screen is more than one stretched picture.
    UiBatch screen;
    screen.image({0, 0, 1280, 720}, c, {1, 1, 1, 1}, 1, Fill::Horizontal, 16);
    EXPECT_GT(screen.vertices().size(), 6u * 20);
}

}  // namespace frontend::test

namespace frontend::test {

TEST(UiFocusOutline, frames_the_rectangle_from_outside_without_covering_it) {
    struct Case {
        vt::Rect r;
        float t;
    };
    for (const Case& c : {Case{{100, 50, 200, 80}, 4}, Case{{0, 0, 10, 10}, 1}, Case{{300, 200, 96, 96}, 6.5f}}) {
        SCOPED_TRACE(c.t);
        UiBatch b;
        b.outline(c.r, squareCell(), {1, 0.8f, 0, 1}, c.t);
        const double ring = double(c.r.width + 2 * c.t) * double(c.r.height + 2 * c.t) - double(c.r.width) * c.r.height;
        EXPECT_NEAR(b.coveredArea(), ring, 1e-2);
        for (const UiVertex& v : b.vertices()) {
            // Every vertex lies on the frame's band, none strictly inside the button.
            const bool insideX = v.x > c.r.x && v.x < c.r.x + c.r.width;
            const bool insideY = v.y > c.r.y && v.y < c.r.y + c.r.height;
            EXPECT_FALSE(insideX && insideY) << v.x << "," << v.y;
            EXPECT_GE(v.x, c.r.x - c.t - 1e-3f);
            EXPECT_LE(v.x, c.r.x + c.r.width + c.t + 1e-3f);
            EXPECT_EQ(v.kind, 0.0f);
        }
    }
    UiBatch none;
    none.outline({10, 10, 0, 40}, squareCell(), {1, 1, 1, 1}, 4);
    none.outline({10, 10, 40, 40}, squareCell(), {1, 1, 1, 1}, 0);
    EXPECT_TRUE(none.vertices().empty());
}

// A scroll view's viewport cuts everything drawn inside it, on top of a partial fill's own cut.
TEST(UiViewClip, images_and_fills_drawn_under_a_view_clip_keep_only_their_part_inside_it) {
    struct Case {
        vt::Rect image;
        float fill;
        double area;
    };
    const vt::Rect view{100, 100, 400, 100};
    const Case cases[] = {
        {{150, 120, 100, 50}, 1.0f, 5000},   // wholly inside
        {{50, 120, 100, 50}, 1.0f, 2500},    // half out to the left
        {{450, 150, 100, 100}, 1.0f, 2500},  // a corner in
        {{600, 120, 100, 50}, 1.0f, 0},      // wholly outside
        {{50, 120, 100, 50}, 0.4f, 0},       // its filled part is all outside
        {{50, 120, 100, 50}, 0.8f, 1500},    // 80 filled, 30 of it inside
    };
    for (const Case& c : cases) {
        UiBatch b;
        b.setViewClip(view);
        b.image(c.image, squareCell(), {1, 1, 1, 1}, c.fill, Fill::Horizontal, 0);
        EXPECT_NEAR(b.coveredArea(), c.area, 1e-3) << c.image.x << "," << c.image.y << " fill " << c.fill;
    }
    UiBatch b;
    b.setViewClip(view);
    b.clearViewClip();
    b.image({600, 120, 100, 50}, squareCell(), {1, 1, 1, 1}, 1.0f, Fill::Horizontal, 0);
    EXPECT_NEAR(b.coveredArea(), 5000, 1e-3) << "lifted, the clip cuts nothing";
}

}  // namespace frontend::test
