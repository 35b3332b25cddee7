// The gameplay scene's screen layout: buttons that show together never cover one another, and
// each is a fingertip wide on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GamePlaySceneFile.hpp"
#include "LayoutSupport.hpp"

namespace content::test {
namespace {

TEST_F(GamePlaySceneFile, noTwoButtonsOfOnePanelOverlap) {
    ButtonsByPanel byPanel;
    for (vt::Object* root : world().roots()) {
        if (!root->getComponent<vt::Canvas>()) continue;
        for (auto* b : allInTree<vt::Button>(*root))
            if (b->interactable) byPanel[panelOf(b->object())].push_back(b);
    }
    ASSERT_GE(byPanel.size(), 5u);  // the HUD, the driving controls and the three end and pause panels
    expectNoButtonsCoverEachOther(byPanel);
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
