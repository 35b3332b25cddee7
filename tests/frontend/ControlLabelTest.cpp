// The on-screen pedals' captions, laid out with the real font, stay on their plates and off the
// painted pedal, which covers only the middle of its rectangle.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProbeRun.hpp"
#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/gl/FontAtlas.hpp"
#include "frontend/gl/SpritePainter.hpp"
#include "frontend/gl/TextLayout.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace frontend::test {
namespace {

// Starts inside out, so the first point added sets all four sides. A box that was never grown
// keeps x0 > x1.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// The painted part of a sprite as fractions of its cell, y up.
Box paintedShare(SpriteShape shape) {
    // At 128 pixels a side, the edges found are exact to 1/128 of the cell.
    constexpr int n = 128;
    const auto px = paintSprite(shape, n);
    Box b;
    for (int row = 0; row < n; ++row)
        for (int col = 0; col < n; ++col)
            if (px[(std::size_t(row) * n + std::size_t(col)) * 4 + 3] > 127) {
                // Rows count down from the top while y counts up: row 0 gives y = 127/128, and its
                // upper edge, y + 1/128, is 1.
                const float x = float(col) / n, y = 1.0f - float(row + 1) / n;
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x + 1.0f / n);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y + 1.0f / n);
            }
    return b;
}

// A pedal is a dark plate with the painted pedal at its top and the caption under it: the
// caption's ink stays on the plate and off the painted pedal, so it reads white on dark.
TEST(ControlLabels, eachPedalsCaptionSitsOnItsPlateClearOfThePaintedPedal) {
    FontAtlas font;
    if (!font.load()) GTEST_SKIP() << "DejaVu fonts not installed (fonts-dejavu-core)";
    Options o;
    o.headless = true;
    o.dataDir = scratchDir("control_labels");
    Session session(o);
    vt::World& world = session.world();
    ASSERT_TRUE(vt::SceneLoader::loadFile(world, "scenes/GamePlayVortrel.json").ok);
    const Box pedal = paintedShare(SpriteShape::Pedal);
    ASSERT_LT(pedal.x0, pedal.x1);
    int pedals = 0;
    for (vt::Object* root : world.roots()) {
        for (auto* button : root->getComponentsInChildren<vt::Button>(true)) {
            const vt::Object* symbol = nullptr;
            for (const vt::Object* kid : button->object().children()) {
                const auto* image = kid->getComponent<vt::Image>();
                if (image && shapeForName(image->sprite) == SpriteShape::Pedal) symbol = kid;
            }
            if (!symbol) continue;
            const vt::Rect plate = button->object().getComponent<vt::RectTransform>()->canvasRect();
            const vt::Rect s = symbol->getComponent<vt::RectTransform>()->canvasRect();
            const Box body{s.x + pedal.x0 * s.width, s.y + pedal.y0 * s.height, s.x + pedal.x1 * s.width,
                           s.y + pedal.y1 * s.height};
            for (auto* label : button->object().getComponentsInChildren<vt::Text>(true)) {
                if (label->text().empty()) continue;
                ++pedals;
                const vt::Rect lr = label->object().getComponent<vt::RectTransform>()->canvasRect();
                const TextBlock block = layoutText(font, label->text(), label->fontSize, label->bold, lr.width,
                                                   lr.height, label->alignment);
                ASSERT_FALSE(block.glyphs.empty()) << button->object().path();
                Box ink;
                for (const PlacedGlyph& g : block.glyphs) {
                    ink.x0 = std::min(ink.x0, lr.x + g.x0);
                    ink.x1 = std::max(ink.x1, lr.x + g.x1);
                    ink.y0 = std::min(ink.y0, lr.y + g.y0);
                    ink.y1 = std::max(ink.y1, lr.y + g.y1);
                }
                const std::string what = button->object().path() + " \"" + label->text() + "\"";
                EXPECT_GE(ink.x0, plate.x) << what;
                EXPECT_LE(ink.x1, plate.x + plate.width) << what;
                EXPECT_GE(ink.y0, plate.y) << what;
                EXPECT_LE(ink.y1, plate.y + plate.height) << what;
                const bool clear = ink.y1 <= body.y0 || ink.y0 >= body.y1 || ink.x1 <= body.x0 || ink.x0 >= body.x1;
                EXPECT_TRUE(clear) << what << " lies on the painted pedal";
            }
        }
    }
    EXPECT_GE(pedals, 2);  // gas and brake
}

}  // namespace
}  // namespace frontend::test
