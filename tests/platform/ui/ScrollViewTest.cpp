// A scroll view slides its content with its scrollbar and cuts what it holds to its viewport:
// what lies outside is neither drawn nor hit, what lies partly inside is hit only inside.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiProbe.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace vt::test {
namespace {

// A viewport 400 wide at x 100 onto a strip of ten buttons 100 wide: 600 units of travel.
class Scrolling : public UiFixture {
protected:
    Scrollbar* bar = nullptr;
    Object* view = nullptr;

    void SetUp() override {
        input.setScreenSize(1280, 720);
        Object& main = makeCanvas("Main").object();
        view = &element(main, "View", {100, 100, 400, 100});
        view->getComponent<Image>()->raycastTarget = false;
        Object& strip = element(*view, "Strip", {37, 0, 1000, 100});  // wherever it is laid out
        strip.getComponent<Image>()->raycastTarget = false;
        for (int i = 0; i < 10; ++i) button(strip, "b" + std::to_string(i), {float(i) * 100, 0, 100, 100});
        bar = &element(main, "Bar", {100, 20, 400, 30}).addComponent<Scrollbar>();
        auto& scroll = view->addComponent<ScrollView>();
        scroll.content = strip.getComponent<RectTransform>();
        scroll.scrollbar = bar;
    }
    std::string hit(Vec2 p) const {
        Selectable* s = ui.selectableAt(p);
        return s ? s->name() : "-";
    }
    std::vector<std::string> drawnButtons() const {
        std::vector<std::string> out;
        for (const UiElement& e : ui.elements())
            if (e.object->name().size() == 2 && e.object->name()[0] == 'b') out.push_back(e.object->name());
        return out;
    }
};

struct HitCase {
    float value;
    Vec2 point;
    const char* expected;
};

TEST_F(Scrolling, theContentFollowsTheScrollbarAndIsHitOnlyInsideTheViewport) {
    const HitCase cases[] = {
        {0.0f, {150, 150}, "b0"},  {0.0f, {490, 150}, "b3"},  {0.0f, {510, 150}, "-"},  // b4 is past the edge
        {0.5f, {150, 150}, "b3"},  {0.5f, {450, 150}, "b6"},  {0.5f, {50, 150}, "-"},   // b2 lies left of it
        {1.0f, {150, 150}, "b6"},  {1.0f, {490, 150}, "b9"},  {1.0f, {90, 150}, "-"},
        {0.25f, {120, 150}, "b1"}, {0.25f, {60, 150}, "-"},  // b1 is half in: only its inner half takes it
        {0.25f, {150, 90}, "-"},                            // below the viewport
    };
    for (const HitCase& c : cases) {
        bar->setValue(c.value);
        EXPECT_EQ(hit(c.point), c.expected) << "value " << c.value << " at " << c.point.x << "," << c.point.y;
    }
}

struct DrawCase {
    float value;
    std::vector<std::string> drawn;
};

TEST_F(Scrolling, onlyWhatReachesIntoTheViewportIsDrawnAndItIsCutToIt) {
    const DrawCase cases[] = {
        {0.0f, {"b0", "b1", "b2", "b3"}},
        {0.5f, {"b3", "b4", "b5", "b6"}},
        {1.0f, {"b6", "b7", "b8", "b9"}},
        {0.25f, {"b1", "b2", "b3", "b4", "b5"}},  // b1 and b5 partly
    };
    for (const DrawCase& c : cases) {
        bar->setValue(c.value);
        EXPECT_EQ(drawnButtons(), c.drawn) << "value " << c.value;
        for (const UiElement& e : ui.elements()) {
            if (e.object == view || !e.object->parent() || e.object->parent()->name() == "Main") {
                EXPECT_FALSE(e.clipped) << e.object->name() << " is not inside the view";
                continue;
            }
            EXPECT_TRUE(e.clipped) << e.object->name();
            EXPECT_EQ(e.clip, (Rect{100, 100, 400, 100})) << e.object->name();
        }
    }
}

TEST_F(Scrolling, withoutAScrollbarTheContentStartsAtTheViewportsLeftEdge) {
    view->getComponent<ScrollView>()->scrollbar.reset();
    bar->setValue(1.0f);
    EXPECT_EQ(hit({150, 150}), "b0");
    EXPECT_EQ(drawnButtons(), (std::vector<std::string>{"b0", "b1", "b2", "b3"}));
}

struct ShiftCase {
    bool vertical;
    float value;
    Rect viewport, content;
    Vec2 shift;
};

TEST(ScrollShift, movesTheContentByItsTravelBeyondTheViewport) {
    const ShiftCase cases[] = {
        {false, 0.0f, {100, 0, 400, 100}, {100, 0, 1000, 100}, {0, 0}},
        {false, 1.0f, {100, 0, 400, 100}, {100, 0, 1000, 100}, {-600, 0}},
        {false, 0.5f, {100, 0, 400, 100}, {0, 0, 1000, 100}, {-200, 0}},
        {false, 1.0f, {100, 0, 400, 100}, {300, 0, 200, 100}, {-200, 0}},  // narrower: it cannot travel
        {true, 0.0f, {0, 100, 100, 400}, {0, -500, 100, 1000}, {0, 0}},    // tops level at 0
        {true, 1.0f, {0, 100, 100, 400}, {0, -500, 100, 1000}, {0, 600}},  // its bottom up to the bottom
    };
    World world;
    Object& o = world.createObject("View");
    auto& view = o.addComponent<ScrollView>();
    Scrollbar& bar = world.createObject("Bar").addComponent<Scrollbar>();
    view.scrollbar = &bar;
    for (const ShiftCase& c : cases) {
        view.vertical = c.vertical;
        bar.setValue(c.value);
        const Vec2 s = view.scrollShift(c.viewport, c.content);
        EXPECT_FLOAT_EQ(s.x, c.shift.x) << c.vertical << " " << c.value;
        EXPECT_FLOAT_EQ(s.y, c.shift.y) << c.vertical << " " << c.value;
    }
}

}  // namespace
}  // namespace vt::test
