// The main menu scene with the keyboard or a pad alone: each screen opens with the focus on its
// main button and knows one back button, the arrows and Return reach a level, Escape walks back,
// and the menu's ad placements come and go with their panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "MenuSupport.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

class MenuFocus : public ::testing::Test {
protected:
    void SetUp() override {
        session = makeSession();
        ASSERT_TRUE(openMenu(world()));
    }
    vt::World& world() { return session->world(); }
    vt::UiSystem& ui() { return world().service<vt::UiSystem>(); }
    const std::string& scene() { return world().service<vt::SceneManager>().activeSceneName(); }
    std::string focus() {
        const vt::Button* b = ui().focused();
        return b ? b->object().path() : std::string("none");
    }
    std::string backButton() {
        std::string back = "none";
        int count = 0;
        for (vt::Button* b : ui().focusCandidates())
            if (b->backButton) {
                back = b->object().path();
                ++count;
            }
        return count > 1 ? "several" : back;
    }
    void nav(vt::NavPress p) {
        world().service<vt::Input>().pressNavigation(p);
        world().step(kFrame);
        world().step(kFrame);
        waitOutBlackOut();
    }
    void press(const std::string& path) {
        vt::Object* o = world().findPath(path);
        ASSERT_TRUE(o && o->getComponent<vt::Button>()) << path;
        ASSERT_TRUE(ui().press(*o->getComponent<vt::Button>())) << path;
        world().step(kFrame);
        world().step(kFrame);
        waitOutBlackOut();
    }
    // A panel change under the black-out: nothing has the focus until it has faded.
    void waitOutBlackOut() {
        const vt::Object* blackOut = world().findPath("/Canvas/BlackOut");
        for (int frame = 0; blackOut && blackOut->activeSelf() && frame < 120; ++frame) world().step(kFrame);
    }
    bool active(const std::string& path) {
        vt::Object* o = world().findPath(path);
        return o && o->activeInHierarchy();
    }
    const vt::HouseAds::State& ads() { return world().service<vt::AdsMediation>().houseAds()->state(); }
    std::unique_ptr<TestSession> session;
};

struct ScreenMarks {
    const char* name;
    std::vector<const char*> presses;  // from the main menu of a fresh save
    const char* main;
    const char* back;
};

TEST_F(MenuFocus, eachScreenOpensOnItsMainButtonAndHasOneBackButton) {
    const ScreenMarks screens[] = {
        {"main menu", {}, "/Canvas/MainPanel/Career", "/Canvas/MainPanel/Back"},
        {"showroom, owned", {"/Canvas/MainPanel/Career"}, "/Canvas/VehiclePanel/Play", "/Canvas/VehiclePanel/Back"},
        {"showroom, locked", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Right"}, "/Canvas/VehiclePanel/Buy",
         "/Canvas/VehiclePanel/Back"},
        {"level list", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play"}, "/Canvas/LevelPanel/Tabs/Tab0/Level0",
         "/Canvas/LevelPanel/Back"},
        {"level list, second tab",
         {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/TabBar/Next"},
         "/Canvas/LevelPanel/Tabs/Tab1/Level10", "/Canvas/LevelPanel/Back"},
        {"level list, open level picked",
         {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/Tabs/Tab0/Level0"},
         "/Canvas/LevelPanel/Play", "/Canvas/LevelPanel/Back"},
        {"environments", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/Back"},
         "/Canvas/EnvPanel/City", "/Canvas/EnvPanel/Back"},
        {"settings", {"/Canvas/MainPanel/Settings"}, "/Canvas/SettingsPanel/Window/Close",
         "/Canvas/SettingsPanel/Window/Close"},
        {"graphics", {"/Canvas/MainPanel/Settings", "/Canvas/SettingsPanel/Window/Graphics"},
         "/Canvas/GraphicsPanel/Window/Close", "/Canvas/GraphicsPanel/Window/Close"},
        {"daily reward", {"/Canvas/MainPanel/Daily"}, "/Canvas/DailyRewardPanel/Window/Close",
         "/Canvas/DailyRewardPanel/Window/Close"},
        {"exit dialog", {"/Canvas/MainPanel/Back"}, "/Canvas/ExitDialog/Window/Quit", "/Canvas/ExitDialog/Window/Close"},
    };
    for (const ScreenMarks& s : screens) {
        SCOPED_TRACE(s.name);
        session = makeSession();
        ASSERT_TRUE(openMenu(world()));
        for (const char* path : s.presses) press(path);
        EXPECT_EQ(focus(), s.main);
        EXPECT_EQ(backButton(), s.back);
    }
}

// Career, Play on the showroom, a tile of the list, Play: arrows and Return alone.
TEST_F(MenuFocus, theArrowsAndReturnAloneTakeTheMenuIntoALevel) {
    EXPECT_EQ(focus(), "/Canvas/MainPanel/Career");
    nav(vt::NavPress::Submit);
    EXPECT_TRUE(active("/Canvas/VehiclePanel"));
    EXPECT_EQ(focus(), "/Canvas/VehiclePanel/Play");
    nav(vt::NavPress::Submit);
    EXPECT_TRUE(active("/Canvas/LevelPanel"));
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Tabs/Tab0/Level0");
    nav(vt::NavPress::Right);
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Tabs/Tab0/Level1");
    nav(vt::NavPress::Left);
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Tabs/Tab0/Level0");
    nav(vt::NavPress::Submit);
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Play") << "a picked open level hands the focus to Play";
    nav(vt::NavPress::Submit);
    EXPECT_TRUE(active("/Canvas/LoadingSpin"));
    runSeconds(world(), loadingSeconds(world()) + 0.1);
    EXPECT_EQ(scene(), "GamePlayVortrel");
}

struct BackStep {
    const char* shown;  // the panel up after this Escape
    const char* focus;
};

TEST_F(MenuFocus, escapeWalksBackFromTheLevelListToTheExitDialogAndCloses) {
    nav(vt::NavPress::Submit);
    nav(vt::NavPress::Submit);
    ASSERT_TRUE(active("/Canvas/LevelPanel"));
    const BackStep steps[] = {
        {"/Canvas/EnvPanel", "/Canvas/EnvPanel/City"},
        {"/Canvas/VehiclePanel", "/Canvas/VehiclePanel/Play"},
        {"/Canvas/MainPanel", "/Canvas/MainPanel/Career"},
        {"/Canvas/ExitDialog", "/Canvas/ExitDialog/Window/Quit"},
        {"/Canvas/MainPanel", "/Canvas/MainPanel/Career"},
    };
    for (const BackStep& s : steps) {
        SCOPED_TRACE(s.shown);
        nav(vt::NavPress::Cancel);
        EXPECT_TRUE(active(s.shown));
        EXPECT_EQ(focus(), s.focus);
    }
    EXPECT_FALSE(active("/Canvas/ExitDialog"));
    EXPECT_FALSE(active("/Canvas/LevelPanel"));
    EXPECT_EQ(scene(), kMenuScene);
}

struct AdCase {
    const char* name;
    std::vector<const char*> presses;
    bool small;
    bool medium;
};

// The main panel carries the small banner; its dialogs the medium one, which goes with them.
TEST_F(MenuFocus, theMenuAdsShowWithTheirPanelsAndGoWithThem) {
    const AdCase cases[] = {
        {"main menu", {}, true, false},
        {"daily reward", {"/Canvas/MainPanel/Daily"}, true, true},
        {"daily reward closed", {"/Canvas/MainPanel/Daily", "/Canvas/DailyRewardPanel/Window/Close"}, true, false},
        {"exit dialog", {"/Canvas/MainPanel/Back"}, true, true},
        {"exit dialog closed", {"/Canvas/MainPanel/Back", "/Canvas/ExitDialog/Window/Close"}, true, false},
        {"showroom", {"/Canvas/MainPanel/Career"}, false, false},
        {"back from the showroom", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Back"}, true, false},
        {"settings", {"/Canvas/MainPanel/Settings"}, false, false},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        session = makeSession();
        ASSERT_TRUE(loadScene(world(), kMenuScene));
        world().step(kFrame);
        EXPECT_FALSE(ads().small.visible) << "nothing while the splash holds the menu back";
        runSeconds(world(), game::StartGame::kSplashSeconds + 0.1);
        for (const char* path : c.presses) press(path);
        EXPECT_EQ(ads().small.visible, c.small);
        EXPECT_EQ(ads().medium.visible, c.medium);
        if (c.small) {
            EXPECT_EQ(ads().small.position, vt::AdPosition::TopLeft);
        }
        if (c.medium) {
            EXPECT_EQ(ads().medium.position, vt::AdPosition::BottomLeft);
        }
    }
}

}  // namespace
}  // namespace content::test
