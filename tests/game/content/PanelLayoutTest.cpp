// The gameplay scene's screen layout: buttons that show together never cover one another.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace content::test
