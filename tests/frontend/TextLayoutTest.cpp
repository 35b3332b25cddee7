// UI text layout with the real DejaVu faces: alignment in the rectangle, wrapping, UTF-8.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/gl/FontAtlas.hpp"
#include "frontend/gl/TextLayout.hpp"

namespace frontend::test {

using A = vt::Text::Alignment;

// Lays out short strings with real fonts and checks what can be measured: glyph bounds, line
// counts, text widths, decoded code points and the number of glyphs held in the atlas. The fixture
// loads a FontAtlas of its own for each test and skips the test when the fonts are absent, since
// the geometry means nothing without them. Layout calls fill that atlas as they go, which the last
// test relies on to count glyphs and to run it full.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (!font.load()) GTEST_SKIP() << "DejaVu fonts not installed (fonts-dejavu-core)";
    }
    // Starts inside out, so the first glyph replaces all four sides. A block without glyphs leaves
    // it that way.
    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    static Box bounds(const TextBlock& b) {
        Box r;
        for (const PlacedGlyph& g : b.glyphs) {
            r.x0 = std::min(r.x0, g.x0);
            r.y0 = std::min(r.y0, g.y0);
            r.x1 = std::max(r.x1, g.x1);
            r.y1 = std::max(r.y1, g.y1);
        }
        return r;
    }
    FontAtlas font;
};

TEST_F(TextLayout, each_alignment_puts_the_text_at_its_side_of_the_rectangle) {
    const float w = 400, h = 200;
    const struct {
        A align;
        int column, row;  // 0 left / lower, 1 centre, 2 right / upper
    } cases[] = {{A::UpperLeft, 0, 2},   {A::UpperCenter, 1, 2}, {A::UpperRight, 2, 2},
                 {A::MiddleLeft, 0, 1},  {A::MiddleCenter, 1, 1}, {A::MiddleRight, 2, 1},
                 {A::LowerLeft, 0, 0},   {A::LowerCenter, 1, 0}, {A::LowerRight, 2, 0}};
    for (const auto& c : cases) {
        const Box b = bounds(layoutText(font, "01:30", 40, true, w, h, c.align));
        const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
        // The wanted centre follows from the measured text width: text 100 wide in the 400 wide
        // box belongs at 50, 200 or 350 for columns 0, 1 and 2.
        const float wantX = c.column == 0 ? (b.x1 - b.x0) / 2 : c.column == 1 ? w / 2 : w - (b.x1 - b.x0) / 2;
        EXPECT_NEAR(cx, wantX, 6) << int(c.align);
        // y grows upwards, so the upper row lies near h: text 30 high in the 200 high box centres
        // on 185, 100 or 15 for rows 2, 1 and 0.
        const float wantY = c.row == 1 ? h / 2 : c.row == 2 ? h - (b.y1 - b.y0) / 2 : (b.y1 - b.y0) / 2;
        EXPECT_NEAR(cy, wantY, 12) << int(c.align);
        EXPECT_GE(b.x0, -1);
        EXPECT_LE(b.x1, w + 1);
    }
}

TEST_F(TextLayout, long_lines_wrap_at_spaces_and_newlines_break) {
    const TextBlock one = layoutText(font, "Level Complete", 30, false, 1000, 100, A::UpperLeft);
    EXPECT_EQ(one.lines, 1);
    // The limit is taken from the measured width, so the whole text cannot fit on one line
    // whatever the font's metrics are.
    const TextBlock two = layoutText(font, "Level Complete", 30, false, one.width * 0.7f, 100, A::UpperLeft);
    EXPECT_EQ(two.lines, 2);
    EXPECT_LT(two.width, one.width * 0.7f);
    EXPECT_EQ(layoutText(font, "a\nb\nc", 20, false, 100, 100, A::UpperLeft).lines, 3);
    // A single word wider than the box stays whole.
    EXPECT_EQ(layoutText(font, "Congratulations", 40, false, 20, 100, A::UpperLeft).lines, 1);
    // Bold text is wider than regular.
    EXPECT_GT(layoutText(font, "Coins", 30, true, 1000, 100, A::UpperLeft).width,
              layoutText(font, "Coins", 30, false, 1000, 100, A::UpperLeft).width);
}

TEST_F(TextLayout, utf8_is_decoded_and_broken_bytes_stand_in_as_one_replacement) {
    // Two, one and three bytes. C3 A9 carries 3 * 64 + 41 = 233, which is 0xE9; E2 82 AC carries 2
    // * 4096 + 2 * 64 + 44 = 8364, which is 0x20AC.
    const std::string s = "\xC3\xA9t\xE2\x82\xAC";  // é t €
    std::size_t i = 0;
    EXPECT_EQ(nextCodepoint(s, i), 0xE9u);
    EXPECT_EQ(nextCodepoint(s, i), std::uint32_t('t'));
    EXPECT_EQ(nextCodepoint(s, i), 0x20ACu);
    EXPECT_EQ(i, s.size());
    // E2 announces three bytes and only two are there. The remnant must be consumed whole, or a
    // loop running until i reaches the size would yield extra replacements or stall.
    const std::string broken = "\xE2\x82";  // cut short
    i = 0;
    EXPECT_EQ(nextCodepoint(broken, i), 0xFFFDu);
    EXPECT_EQ(i, broken.size());
    EXPECT_EQ(layoutText(font, "\xC3\xA9", 30, false, 100, 100, A::UpperLeft).glyphs.size(), 1u);
}

TEST_F(TextLayout, glyphs_are_rasterised_once_per_size_and_a_full_atlas_starts_over_next_frame) {
    layoutText(font, "AAAA", 30, false, 500, 100, A::UpperLeft);
    const std::size_t n = font.glyphCount();
    layoutText(font, "AAAA", 30, false, 500, 100, A::UpperLeft);
    EXPECT_EQ(font.glyphCount(), n);
    // A new pixel size needs new glyphs, so the atlas fills up. The bound of 400 stops the loop
    // after 114 sizes at most, and the assertion below then reports an atlas that did not fill.
    for (int px = 60; px < 400 && !font.full(); px += 3)
        layoutText(font, "WMQ@", px, true, 5000, 500, A::UpperLeft);
    ASSERT_TRUE(font.full());
    // Emptying happens at the frame boundary: full() stays true until this call, and the glyph
    // count then starts from zero.
    font.beginFrame();
    EXPECT_FALSE(font.full());
    EXPECT_EQ(font.glyphCount(), 0u);
    EXPECT_EQ(layoutText(font, "Go", 50, true, 500, 100, A::UpperLeft).glyphs.size(), 2u);
}

}  // namespace frontend::test
