// Rectangles follow anchors, pivot, position, size and scale down the parent chain; the canvas
// scales its reference size to the screen.
#include <gtest/gtest.h>

#include <cmath>

#include "UiProbe.hpp"
#include "platform/ui/Text.hpp"

namespace vt::test {
namespace {

// Each expected scale comes from two ratios, screen width over 1280 and screen height over 720.
// Expand takes the smaller one and Shrink the larger, so 2560 x 720, with ratios 2 and 1, gives 1
// and 2. MatchWidthOrHeight blends them by weight on a logarithmic scale: at 0.5, ratios 4 and 1
// give 2, where a plain average would give 2.5.
TEST(CanvasScale, referenceSizeMeetsTheScreen) {
    struct Case {
        Canvas::ScreenMatch match;
        float weight;
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {Canvas::ScreenMatch::Expand, 0, 1280, 720, 1},
        {Canvas::ScreenMatch::Expand, 0, 1920, 1080, 1.5f},
        {Canvas::ScreenMatch::Expand, 0, 2560, 720, 1},        // wide: the height limits
        {Canvas::ScreenMatch::Expand, 0, 1280, 1024, 1},       // tall: the width limits
        {Canvas::ScreenMatch::Shrink, 0, 2560, 720, 2},
        {Canvas::ScreenMatch::MatchWidthOrHeight, 1, 2560, 1440, 2},
        {Canvas::ScreenMatch::MatchWidthOrHeight, 1, 640, 1440, 2},  // height only
        {Canvas::ScreenMatch::MatchWidthOrHeight, 0.5f, 5120, 720, 2},  // halfway between 4 and 1
    };
    World world;
    auto& canvas = world.createObject("Canvas").addComponent<Canvas>();
    for (const Case& c : cases) {
        canvas.screenMatch = c.match;
        canvas.matchWidthOrHeight = c.weight;
        EXPECT_FLOAT_EQ(canvas.scaleFor(c.w, c.h), c.scale) << c.w << "x" << c.h;
    }
    // In this mode the screen size drops out and scaleFactor is returned as it is, so even a 100 x
    // 100 screen gives 3.
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas.scaleFactor = 3;
    EXPECT_EQ(canvas.scaleFor(100, 100), 3.0f);
}

TEST(RectLayout, anchorsPivotPositionAndSizePlaceTheRect) {
    // When the two anchors coincide, size is the rect's own size. When they are apart, it is added
    // to the span between them: the stretched case gets 400 - 20 by 200 - 20, centred on (300,
    // 150), so its corner lies at (110, 60). A negative sum stops at zero, as 0 - 10 does in the
    // last case.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;  // inside a parent at (100, 50) of 400 x 200
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},  // centred
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 50}, {110, 70, 50, 50}},                    // bottom left
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 190, 50, 50}},                 // top right, inset
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 380, 180}},            // stretched, margins
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {100, 55, 400, 30}},                   // a bottom bar
        {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {-10, 0}, {100, 50, 0, 200}},                   // squeezed: empty
    };
    World world;
    Object& parent = world.createObject("Parent");
    auto& p = parent.addComponent<RectTransform>();
    Object& child = world.createObject("Child", &parent);
    auto& c = child.addComponent<RectTransform>();
    UiFrame frame;
    frame.local = {0, 0, 1280, 720};
    p.setPointAnchored({0, 0}, {100, 50}, {400, 200});
    // With the pivot at the lower left, the position (100, 50) names that corner, and the parent
    // covers x 100 to 500 and y 50 to 250. This must be set before place() works out the frame the
    // cases share.
    p.pivot = {0, 0};
    const UiFrame parentFrame = p.place(frame);
    for (const Case& k : cases) {
        c.anchorMin = k.anchorMin;
        c.anchorMax = k.anchorMax;
        c.pivot = k.pivot;
        c.anchoredPosition = k.position;
        c.sizeDelta = k.size;
        EXPECT_EQ(c.place(parentFrame).canvasRect(), k.expected);
    }
}

TEST(RectLayout, aScaledParentScalesItsChildrenAboutItsPivotAndTheCanvasSizeFollowsTheScreen) {
    World world;
    Input& input = world.service<Input>();
    input.setScreenSize(1920, 1080);  // canvas of 1280 x 720 units at 1.5
    Object& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& panel = world.createObject("Panel", &canvas);
    auto& rp = panel.addComponent<RectTransform>();  // 100 x 100 in the middle
    // The scale acts about the panel's central pivot: 100 x 100 around (640, 360) becomes 200 x
    // 200 from (540, 260). The dot inherits it, so its 10 units become 20 around the corner (740,
    // 460).
    panel.transform().setLocalScale({2, 2, 1});
    Object& grouping = world.createObject("Group", &panel);  // no rect: passes its parent's on
    Object& dot = world.createObject("Dot", &grouping);
    auto& rd = dot.addComponent<RectTransform>();
    rd.setPointAnchored({1, 1}, {0, 0}, {10, 10});  // centred on the panel's top right corner

    EXPECT_EQ(rp.canvasRect(), (Rect{540, 260, 200, 200}));
    EXPECT_EQ(rd.canvasRect(), (Rect{730, 450, 20, 20}));
    // No world step runs between a change of screen size and the next check, so canvasRect() has
    // to work from the current size when it is asked.
    input.setScreenSize(1280, 720);
    EXPECT_EQ(rd.canvasRect(), (Rect{730, 450, 20, 20})) << "same canvas units at scale 1";
    input.setScreenSize(2560, 720);  // 2560 x 720 units
    EXPECT_EQ(rp.canvasRect(), (Rect{1180, 260, 200, 200}));
}

TEST(UiData, fillAmountStaysInsideZeroToOneAndTextIsSetByCode) {
    World world;
    Object& o = world.createObject("Gauge");
    auto& image = o.addComponent<Image>();
    // NaN needs its own case because every ordered comparison with it is false, so it can slip
    // through a simple clamp. It has to end as an empty gauge.
    for (auto [in, out] : {std::pair{0.4f, 0.4f}, {-0.003f, 0.0f}, {1.5f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image.setFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out);
    }
    auto& text = world.createObject("Clock").addComponent<Text>();
    text.setText("01:30");
    EXPECT_EQ(text.text(), "01:30");
}

}  // namespace
}  // namespace vt::test
