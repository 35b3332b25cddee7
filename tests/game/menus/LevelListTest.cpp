// The level list: locks from "lockFrom", the play and watch-ad choice, the tab it opens on,
// paging, stars and play.
#include <gtest/gtest.h>

#include "MenuRig.hpp"
#include "game/menus/LevelsPaging.hpp"
#include "game/menus/TaskSelection.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/render/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

namespace keys = game::keys;

// Checks how the stored lockFrom decides which levels are open, what picking a level offers, and
// which tab the list starts on. LevelList builds the panel inactive with twenty tiles by default,
// wires it and then activates it, so opening runs against a complete screen; tests pick a level
// with SelectLevelNum() and read the buttons, highlights and store. Tabs builds the pager on its
// own, with ten levels to a tab. Both store lockFrom before the first step, because it is read as
// the screen opens.
constexpr int kLevels = 20;

struct LevelList {
    MenuRig rig;
    vt::Object& panel = rig.make("LevelPanel", false);
    vt::Object& play = rig.make("Play", false);
    vt::Object& watchAd = rig.make("WatchAd", false);
    vt::Object& noAd = rig.make("NoAd");
    vt::Object& env = rig.make("EnvPanel");
    vt::Object& menu = rig.make("MainPanel");
    vt::Object& showroom = rig.make("Showroom");
    vt::Object& loading = rig.make("Loading", false);
    vt::Object& blackOut = rig.make("BlackOut", false);
    std::vector<vt::Object*> tiles, locks, stars;
    std::vector<vt::Text*> bests;
    TaskSelection* list = nullptr;

    // `bestTimes`: level and stored best time, stored before the list opens.
    explicit LevelList(int lockFrom = -1, int count = kLevels, std::vector<std::pair<int, int>> bestTimes = {}) {
        // A negative lockFrom stores nothing, which is how a test asks for a fresh save.
        if (lockFrom >= 0) rig.settings.set(keys::lockFrom, lockFrom);
        for (const auto& [level, seconds] : bestTimes) rig.settings.set(keys::BestTime(level), seconds);
        list = &panel.addComponent<TaskSelection>();
        for (int i = 0; i < count; ++i) {
            vt::Object& tile = rig.make("Level" + std::to_string(i), true, &panel);
            auto& pulse = tile.addComponent<vt::Animator>();
            pulse.controller.states.push_back(vt::AnimatorState{"Pulse", {}, true, 1.0f});
            pulse.setEnabled(false);
            // The order of the children matters, as they are fetched by index: Stars is child 1
            // and Label, added next, is child 4.
            for (const char* c : {"Name", "Stars", "Badge", "Caption"}) rig.make(c, true, &tile);
            rig.make("Label", true, &tile).addComponent<vt::Text>();
            locks.push_back(&rig.make("Lock", true, &tile));
            vt::Object* row = tile.children()[1];
            for (int k = 0; k < 3; ++k) rig.make("Light" + std::to_string(k), true, row).addComponent<vt::Image>();
            tiles.push_back(&tile);
            stars.push_back(row);
            list->Tasks.emplace_back(&tile);
            list->Taskslock.emplace_back(locks.back());
            list->LevelStars.emplace_back(row);
            bests.push_back(&rig.make("Best", true, &tile).addComponent<vt::Text>());
            // Placeholder text, so that a tile expected to be empty proves the list cleared it.
            bests.back()->setText("stale");
            list->BestTimes.emplace_back(bests.back());
        }
        list->playButton = &play;
        list->WatchAdButtton = &watchAd;
        list->AdNotAvialWindow = &noAd;
        list->EnvSelection = &env;
        list->MainMenu = &menu;
        list->VehicleSelection3d = &showroom;
        list->LoadingSpin = &loading;
        list->BlackOut = &blackOut;
        list->GameSounds = &rig.sounds;
        // Activated only now that the references are set, since opening hides other panels and
        // fills the tiles.
        panel.setActive(true);
        rig.step();
    }
    vt::Color label(int i) const { return tiles[std::size_t(i)]->children()[4]->getComponent<vt::Text>()->color; }
    bool highlighted(int i) const { return tiles[std::size_t(i)]->getComponent<vt::Animator>()->enabled(); }
};

// With twenty levels the highest is 19, so stored values of 20 and 45 both open the whole list and
// mark level 19. A fresh save opens level 0 alone, as a stored 0 does.
TEST(LevelList, levelsUpToLockFromAreOpenAndTheHighestOpenOneIsMarked) {
    struct Case {
        int stored;  // -1: a fresh save
        int open;    // levels 0 to open are unlocked
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{3, 3}, Case{19, 19}, Case{20, 19}, Case{45, 19}}) {
        LevelList s(c.stored);
        for (int i = 0; i < kLevels; ++i) EXPECT_EQ(s.locks[std::size_t(i)]->activeSelf(), i > c.open) << c.stored << " " << i;
        EXPECT_EQ(s.label(c.open), TaskSelection::kHighestOpenLabel) << c.stored;
        if (c.open > 0) {
            EXPECT_NE(s.label(c.open - 1), TaskSelection::kHighestOpenLabel);
        }
        // The fallback of -1 matches the case's own mark for a fresh save, so this also shows that
        // opening stored nothing.
        EXPECT_EQ(s.rig.settings.get(keys::lockFrom, -1), c.stored) << "the stored value is left as it is";
        EXPECT_FALSE(s.env.activeSelf());
        EXPECT_FALSE(s.menu.activeSelf());
        EXPECT_FALSE(s.showroom.activeSelf());
        EXPECT_FALSE(s.noAd.activeSelf());
    }
}

struct PickCase {
    int lockFrom;
    int level;
    bool play, watchAd;
    int clicks;
};

// The pick is compared with lockFrom: up to it offers play, one past it the ad, and further on
// nothing, not even a click. With lockFrom 5, levels 3 and 5 can be played, 6 shows the ad button
// and 7 shows neither.
TEST(LevelList, anOpenLevelOffersPlayTheFirstLockedOneTheAdAndLaterOnesNothing) {
    const PickCase cases[] = {{0, 0, true, false, 1}, {0, 1, false, true, 1}, {0, 2, false, false, 0},
                              {0, 19, false, false, 0}, {5, 5, true, false, 1}, {5, 3, true, false, 1},
                              {5, 6, false, true, 1}, {5, 7, false, false, 0}};
    for (const PickCase& c : cases) {
        LevelList s(c.lockFrom);
        // 99 is a marker no case picks; it stays in the store unless the picked level is open.
        s.rig.settings.set(keys::SelectedTask, 99);
        s.list->SelectLevelNum(c.level);
        EXPECT_EQ(s.play.activeSelf(), c.play) << c.lockFrom << " " << c.level;
        EXPECT_EQ(s.watchAd.activeSelf(), c.watchAd) << c.lockFrom << " " << c.level;
        EXPECT_EQ(s.rig.clicks.clicks, c.clicks) << c.lockFrom << " " << c.level;
        EXPECT_EQ(s.rig.settings.get(keys::SelectedTask), c.play ? c.level : 99);
        // The highlight follows the pick even when the level is locked.
        for (int i = 0; i < kLevels; ++i) EXPECT_EQ(s.highlighted(i), i == c.level) << "highlight " << i;
    }
}

// With lockFrom 2, level 6 lies past even the ad step at 3. The earlier choice of level 1 stays
// stored although its Play button is now hidden.
TEST(LevelList, aLockedPickAfterAnOpenOneHidesPlayAndKeepsTheOpenChoice) {
    LevelList s(2);
    s.list->SelectLevelNum(1);
    s.list->SelectLevelNum(6);
    EXPECT_FALSE(s.play.activeSelf());
    EXPECT_EQ(s.rig.settings.get(keys::SelectedTask), 1);
}

TEST(LevelList, aLevelOutsideTheListIsRefusedWithOneLine) {
    // lockFrom is 30 so that the lock alone would let 20 and 25 through; it is the end of the list
    // that refuses them.
    LevelList s(30);
    vt::LogCapture log;
    for (int level : {-1, kLevels, 25}) s.list->SelectLevelNum(level);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(s.rig.settings.get(keys::SelectedTask, -1), -1);
    EXPECT_FALSE(s.play.activeSelf());
}

TEST(LevelList, theWatchAdWindowShowsForASecondAndAHalfAndOpensNothing) {
    LevelList s(0);
    s.list->SelectLevelNum(1);
    s.list->WatchAdButton_Click();
    EXPECT_TRUE(s.noAd.activeSelf());
    // 1.4 seconds falls just short of the window's 1.5, and the further 0.2 takes the total to
    // 1.6.
    s.rig.runSeconds(1.4);
    EXPECT_TRUE(s.noAd.activeSelf());
    s.rig.runSeconds(0.2);
    EXPECT_FALSE(s.noAd.activeSelf());
    EXPECT_EQ(s.rig.settings.get(keys::lockFrom), 0);
}

TEST(LevelList, playStartsTheLoadingAndClearsTheRestartFlag) {
    LevelList s(1);
    s.rig.settings.set(keys::Restart, 1);
    s.list->SelectLevelNum(1);
    s.list->PlayLevel();
    EXPECT_TRUE(s.loading.activeSelf());
    EXPECT_TRUE(s.blackOut.activeSelf());
    EXPECT_FALSE(s.panel.activeSelf());
    // Read with -1 as the fallback, so a removed key would fail: the flag has to be stored as 0.
    EXPECT_EQ(s.rig.settings.get(keys::Restart, -1), 0);
}

TEST(LevelList, closeGoesBackToTheEnvironmentsAndReopeningLeavesTheListAlone) {
    LevelList s(1);
    s.list->Close();
    EXPECT_TRUE(s.env.activeSelf());
    EXPECT_TRUE(s.showroom.activeSelf());
    EXPECT_FALSE(s.panel.activeSelf());
    s.panel.setActive(true);
    EXPECT_FALSE(s.env.activeSelf());
    EXPECT_FALSE(s.menu.activeSelf());
}

TEST(LevelList, starsLightAsStoredAndNoneWithoutAKey) {
    LevelList s(5);
    s.rig.settings.set(keys::Star(2), 2);
    // The stars were stored after the list had opened, so the rows are filled by hand here.
    for (int level : {1, 2}) s.list->StarAssignment(level);
    const auto lit = [&](int level) {
        int n = 0;
        for (vt::Object* star : s.stars[std::size_t(level)]->children())
            n += star->getComponent<vt::Image>()->color == TaskSelection::kStarLit ? 1 : 0;
        return n;
    };
    EXPECT_EQ(lit(1), 0);
    EXPECT_EQ(lit(2), 2);
    // Two lit with the third dark means that the lights fill from the first.
    EXPECT_FALSE(s.stars[2]->children()[2]->getComponent<vt::Image>()->color == TaskSelection::kStarLit);
}

TEST(LevelList, eachTileShowsItsLevelsBestTimeAndNothingBeforeAFirstCompletion) {
    // 125 seconds is 2 minutes and 5 seconds, shown as 02:05. A stored 0 is a real time and shows
    // 00:00, while a missing or negative value leaves the text empty.
    LevelList l(6, kLevels, {{0, 31}, {2, 125}, {5, 0}, {6, -4}});
    const std::pair<int, const char*> shown[] = {{0, "BEST 00:31"}, {1, ""}, {2, "BEST 02:05"}, {5, "BEST 00:00"},
                                                 {6, ""} /* damaged */, {19, ""}};
    for (const auto& [level, text] : shown) EXPECT_EQ(l.bests[std::size_t(level)]->text(), text) << level;
    EXPECT_EQ(l.rig.settings.get(keys::BestTime(6)), -4) << "a damaged value stays stored until a completion replaces it";
}

struct Tabs {
    MenuRig rig;
    std::vector<vt::Object*> tabs, dots;
    vt::Button& next = rig.make("Next").addComponent<vt::Button>();
    vt::Button& previous = rig.make("Previous").addComponent<vt::Button>();
    LevelsPaging* paging = nullptr;

    Tabs(int lockFrom, int count = 2) {
        if (lockFrom >= 0) rig.settings.set(keys::lockFrom, lockFrom);
        paging = &rig.make("TabBar").addComponent<LevelsPaging>();
        for (int i = 0; i < count; ++i) {
            tabs.push_back(&rig.make("Tab" + std::to_string(i)));
            dots.push_back(&rig.make("Dot" + std::to_string(i)));
            paging->LevelTabs.emplace_back(tabs.back());
            paging->circuls.emplace_back(dots.back());
        }
        paging->LevelTabSize = 10;
        paging->NextBtn = &next;
        paging->PreBtn = &previous;
        rig.step();
    }
    // The page's tab and dot are on and the others off; Next is dead on the last page and Previous
    // on the first.
    void expectShown(int page) const {
        EXPECT_EQ(paging->SelectedPage, page);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_EQ(tabs[i]->activeSelf(), int(i) == page) << "tab " << i;
            EXPECT_EQ(dots[i]->activeSelf(), int(i) == page) << "dot " << i;
        }
        EXPECT_EQ(next.interactable, page < int(tabs.size()) - 1);
        EXPECT_EQ(previous.interactable, page > 0);
    }
};

TEST(LevelTabs, theListOpensOnTheTabThatHoldsTheHighestOpenLevel) {
    struct Case {
        int lockFrom;
        int tabs;
        int page;
    };
    // The page is lockFrom divided by ten, held to the last tab: 9 gives 0, 10 gives 1, 20 with
    // three tabs gives 2, and 25 with two tabs gives 1 rather than 2.
    const Case cases[] = {{-1, 2, 0}, {0, 2, 0}, {5, 2, 0}, {9, 2, 0}, {10, 2, 1}, {11, 2, 1},
                          {19, 2, 1}, {25, 2, 1}, {11, 3, 1}, {20, 3, 2}, {-3, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lockFrom " + std::to_string(c.lockFrom) + ", " + std::to_string(c.tabs) + " tabs");
        Tabs t(c.lockFrom, c.tabs);
        t.expectShown(c.page);
    }
}

TEST(LevelTabs, pagingStopsAtBothEnds) {
    Tabs t(0, 3);
    t.paging->PrePage();
    t.expectShown(0);
    t.paging->NextPage();
    t.expectShown(1);
    t.paging->NextPage();
    t.expectShown(2);
    t.paging->NextPage();
    t.expectShown(2);
    // One press more than there are pages to go back: 2 to 1, 1 to 0, then it stays at 0.
    t.paging->PrePage();
    t.paging->PrePage();
    t.paging->PrePage();
    t.expectShown(0);
}

}  // namespace
}  // namespace game::test
