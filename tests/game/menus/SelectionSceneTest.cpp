// The mission-selection screen: locks above the stored unlock, the label, and the stored choice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/menus/SelectionSceneHandler.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

// Builds a four-entry selection screen in a small world and checks what SelectionSceneHandler does
// to it: which locks and panels show, how strongly they are drawn, what the label says and which
// entry reaches the settings. SelectionScreen's constructor stores the unlock, builds the objects,
// wires the handler and steps once, so the tests start from a screen already set up. They then
// call LevelDidSelected or NextButtonPressed and read the objects and settings directly.
constexpr float kLockedPanelAlpha = 50.0f / 255;
constexpr float kLockedLabelAlpha = 20.0f / 255;

// Four entries: buttons with a lock icon as first child, mission panels with an image.
struct SelectionScreen {
    static constexpr int kEntries = 4;
    vt::World world;
    vt::Settings& settings = world.addService(std::make_unique<vt::Settings>(world));
    std::vector<vt::Object*> panels, locks;
    vt::Text* label = nullptr;
    vt::Object* lockText = nullptr;
    SelectionSceneHandler* handler = nullptr;

    explicit SelectionScreen(int unlocked) {
        // Has to be stored before the step at the end, because the tests expect the locks to
        // follow it without any further call.
        settings.set(keys::UnlockedLevels, unlocked);
        vt::Object& missions = world.createObject("Missions");
        vt::Object& buttons = world.createObject("Buttons");
        for (int i = 0; i < kEntries; ++i) {
            vt::Object& panel = world.createObject("Mission" + std::to_string(i), &missions);
            panel.addComponent<vt::Image>();
            panels.push_back(&panel);
            vt::Object& button = world.createObject("Entry" + std::to_string(i), &buttons);
            // Created before Caption so that it stays child 0; swapping the two would put the
            // caption where the lock belongs.
            locks.push_back(&world.createObject("Lock", &button));
            world.createObject("Caption", &button);
        }
        label = &world.createObject("Label").addComponent<vt::Text>();
        lockText = &world.createObject("LockText");
        handler = &world.createObject("Selection").addComponent<SelectionSceneHandler>();
        handler->MissionsGO = &missions;
        handler->ButtonsGO = &buttons;
        handler->LevelMissionTexts = {"Deliver the crates", "Beat the clock", "Cross the bridge", "Park at night"};
        handler->LevelMissionLabel = label;
        handler->LockText = lockText;
        // The references are assigned after addComponent, so start-up work that needs them can
        // succeed only from this step on.
        world.step(1.0 / 60);
    }
    float panelAlpha(int i) const { return panels[std::size_t(i)]->getComponent<vt::Image>()->color.a; }
    int shownPanels() const {
        int n = 0;
        for (auto* p : panels) n += p->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(SelectionSceneHandler, entriesAboveTheStoredUnlockAreLockedAndDimmed) {
    for (int unlocked : {0, 2, 3}) {
        SelectionScreen s(unlocked);
        for (int i = 0; i < SelectionScreen::kEntries; ++i) {
            // The stored number is the highest open index, not a count: 0 locks entries 1 to 3, 2
            // locks entry 3 alone, and 3 locks none.
            const bool locked = i > unlocked;
            EXPECT_EQ(s.locks[std::size_t(i)]->activeSelf(), locked) << unlocked << " entry " << i;
            EXPECT_FLOAT_EQ(s.panelAlpha(i), locked ? kLockedPanelAlpha : 1.0f) << unlocked << " entry " << i;
        }
        EXPECT_EQ(s.shownPanels(), 1);
        EXPECT_TRUE(s.panels[0]->activeSelf());
        EXPECT_EQ(s.handler->SelectedLevelNo, 0);
        EXPECT_EQ(s.label->text(), "Deliver the crates");
        EXPECT_FALSE(s.lockText->activeSelf());
    }
}

TEST(SelectionSceneHandler, choosingAnEntryShowsItsPanelAndTextLockedOrOpen) {
    struct Case {
        int entry;
        bool locked;
        const char* text;
    };
    // With an unlock of 1, entries 0 and 1 are open and 2 and 3 locked, so the cases cover both
    // sides of the limit.
    for (const Case c : {Case{2, true, "Cross the bridge"}, Case{1, false, "Beat the clock"},
                         Case{3, true, "Park at night"}, Case{0, false, "Deliver the crates"}}) {
        SelectionScreen s(1);
        s.handler->LevelDidSelected(c.entry);
        EXPECT_EQ(s.shownPanels(), 1) << c.entry;
        EXPECT_TRUE(s.panels[std::size_t(c.entry)]->activeSelf()) << c.entry;
        EXPECT_EQ(s.label->text(), c.text);
        EXPECT_FLOAT_EQ(s.label->color.a, c.locked ? kLockedLabelAlpha : 1.0f) << c.entry;
        EXPECT_EQ(s.lockText->activeSelf(), c.locked) << c.entry;
    }
}

TEST(SelectionSceneHandler, anOpenChoiceAfterALockedOneRestoresTheLabel) {
    SelectionScreen s(0);
    // Entry 3 is locked at an unlock of 0, so this dims the label and shows the lock text; the
    // next choice has to undo both.
    s.handler->LevelDidSelected(3);
    s.handler->LevelDidSelected(0);
    EXPECT_FLOAT_EQ(s.label->color.a, 1.0f);
    EXPECT_FALSE(s.lockText->activeSelf());
    EXPECT_EQ(s.shownPanels(), 1);
}

TEST(SelectionSceneHandler, nextStoresTheEntryShownLockedOrNot) {
    for (int entry : {0, 3}) {
        SelectionScreen s(0);
        s.handler->LevelDidSelected(entry);
        s.handler->NextButtonPressed();
        // The fallback of -1 tells "nothing stored" apart from a stored entry 0.
        EXPECT_EQ(s.settings.get(keys::SelectedLevel, -1), entry);
    }
}

TEST(SelectionSceneHandler, anEntryWithoutATextSaysSoAndKeepsTheLabel) {
    SelectionScreen s(0);
    // Index 7 lies past the four texts and panels: the label keeps its opening text, while the
    // panel shown before is hidden and none takes its place.
    s.handler->LevelDidSelected(7);
    EXPECT_EQ(s.label->text(), "Deliver the crates");
    EXPECT_EQ(s.shownPanels(), 0);
}

}  // namespace
}  // namespace game::test
