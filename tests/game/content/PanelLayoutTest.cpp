// The gameplay scene's screen layout: buttons that show together never cover one another, and
// each is a fingertip wide on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GamePlaySceneFile.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace content::test {
namespace {

bool overlap(const vt::Rect& a, const vt::Rect& b) {
    // A shared edge is not an overlap: a press on it goes to the topmost of the two.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const vt::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) +
           "x" + std::to_string(int(r.height)) + ")";
}

// A panel is a canvas's top-level child; buttons placed straight on a canvas form its own panel.
const vt::Object* panelOf(const vt::Object& o) {
    const vt::Object* p = &o;
    while (p->parent() && !p->parent()->getComponent<vt::Canvas>()) p = p->parent();
    return p->parent() ? p : &o;
}

TEST_F(GamePlaySceneFile, noTwoButtonsOfOnePanelOverlap) {
    std::map<const vt::Object*, std::vector<const vt::Button*>> byPanel;
    for (vt::Object* root : world().roots()) {
        if (!root->getComponent<vt::Canvas>()) continue;
        for (auto* b : allInTree<vt::Button>(*root))
            if (b->interactable) byPanel[panelOf(b->object())].push_back(b);
    }
    ASSERT_GE(byPanel.size(), 5u);  // the HUD, the driving controls and the three end and pause panels
    for (const auto& [panel, buttons] : byPanel) {
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const vt::Rect a = buttons[i]->object().getComponent<vt::RectTransform>()->canvasRect();
                const vt::Rect b = buttons[j]->object().getComponent<vt::RectTransform>()->canvasRect();
                EXPECT_FALSE(overlap(a, b)) << panel->path() << ": " << buttons[i]->object().name() << " "
                                            << describe(a) << " covers " << buttons[j]->object().name() << " "
                                            << describe(b);
            }
        }
    }
}

// 9 mm on a phone held across (640x360 CSS pixels, half this canvas): 34 CSS pixels, 68 here.
TEST_F(GamePlaySceneFile, everyButtonIsAFingertipWideOnAPhone) {
    constexpr float kFingertip = 9.0f / 25.4f * 96.0f * 2.0f;
    int buttons = 0;
    for (vt::Object* root : world().roots()) {
        if (!root->getComponent<vt::Canvas>()) continue;
        for (auto* b : allInTree<vt::Button>(*root)) {
            if (!b->interactable) continue;
            ++buttons;
            const vt::Rect r = b->object().getComponent<vt::RectTransform>()->canvasRect();
            EXPECT_GE(std::min(r.width, r.height), kFingertip) << b->object().path() << " " << describe(r);
        }
    }
    EXPECT_GE(buttons, 10);
}

}  // namespace
}  // namespace content::test
