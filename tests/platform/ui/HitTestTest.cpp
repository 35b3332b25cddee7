// Pointer hit-testing picks the topmost interactable control, across canvases and screen sizes.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiProbe.hpp"
#include "platform/ui/Text.hpp"

namespace vt::test {
namespace {

class HitTest : public UiFixture {
protected:
    void SetUp() override {
        Object& overlay = makeCanvas("Overlay", 1).object();  // earlier in the scene, drawn later
        Object& main = makeCanvas("Main", 0).object();
        button(main, "lower", {100, 100, 200, 100});
        button(main, "upper", {150, 120, 200, 100});
        button(main, "under", {500, 100, 100, 100});
        button(main, "disabled", {500, 100, 100, 100}).interactable = false;
        button(main, "hidden", {700, 100, 100, 100});
        button(main, "ghost", {700, 100, 100, 100}).object().setActive(false);
        button(main, "covered", {900, 100, 100, 100});
        element(main, "panel", {880, 80, 200, 200});  // a background with no control
        Button& labelled = button(main, "labelled", {100, 400, 200, 80});
        Object& label = world.createObject("label", &labelled.object());
        auto& rt = label.addComponent<RectTransform>();
        rt.setStretched(-50, 0, 0, 0);  // reaches 50 units left of its button
        label.addComponent<Text>().raycastTarget = true;
        labelled.getComponent<Image>()->raycastTarget = false;  // only the label and the rect take it
        button(main, "shared", {600, 400, 100, 100});
        button(overlay, "top", {600, 400, 100, 100});
    }
};

struct Case {
    Vec2 point;  // canvas units
    const char* expected;  // nullptr: no control
    bool over;
};

TEST_F(HitTest, topmostInteractableControlAtEveryScreenSize) {
    const Case cases[] = {
        {{160, 130}, "upper", true},      // overlap: the later sibling is on top
        {{110, 110}, "lower", true},
        {{340, 210}, "upper", true},
        {{550, 150}, "under", true},      // a non-interactable control lets the pointer through
        {{750, 150}, "hidden", true},     // an inactive one is not there at all
        {{950, 150}, nullptr, true},      // a plain panel above swallows the pointer
        {{1070, 270}, nullptr, true},
        {{150, 420}, "labelled", true},
        {{70, 420}, "labelled", true},    // only the label is there: it resolves to its button
        {{650, 450}, "top", true},        // a higher sort order beats scene order
        {{1200, 700}, nullptr, false},
    };
    struct Screen { int w, h; float scale; };
    for (Screen s : {Screen{1280, 720, 1}, Screen{2560, 1440, 2}, Screen{1920, 720, 1}, Screen{640, 720, 0.5f}}) {
        input.setScreenSize(s.w, s.h);
        for (const Case& c : cases) {
            const Vec2 screen{c.point.x * s.scale, c.point.y * s.scale};
            Selectable* got = ui.selectableAt(screen);
            SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h << " at " << c.point.x << "," << c.point.y);
            if (c.expected) {
                ASSERT_NE(got, nullptr);
                EXPECT_EQ(got->name(), c.expected);
            } else {
                EXPECT_EQ(got, nullptr) << got->name();
            }
            EXPECT_EQ(ui.isOverUi(screen), c.over);
        }
    }
}

TEST_F(HitTest, elementsDrawBackToFrontWithScreenRectangles) {
    input.setScreenSize(2560, 1440);
    std::vector<std::string> names;
    const UiElement* upper = nullptr;
    const auto list = ui.elements();
    for (const UiElement& e : list) {
        names.push_back(e.object->name());
        if (e.object->name() == "upper") upper = &e;
    }
    auto at = [&](const char* n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_EQ(names.front(), "Main");
    EXPECT_EQ(names.back(), "top");
    EXPECT_LT(at("lower"), at("upper"));
    EXPECT_LT(at("labelled"), at("label"));
    EXPECT_EQ(at("ghost"), std::ptrdiff_t(names.size())) << "inactive objects are not drawn";
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->screenRect, (Rect{300, 240, 400, 200}));
    EXPECT_EQ(upper->scale, 2.0f);

    const auto canvases = ui.visibleCanvases();
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[0]->name(), "Main");
    canvases[1]->setEnabled(false);
    EXPECT_EQ(ui.visibleCanvases().size(), 1u);
    EXPECT_EQ(ui.selectableAt({1300, 900}), world.find("shared")->getComponent<Button>());
}

}  // namespace
}  // namespace vt::test
