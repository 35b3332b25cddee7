// The main menu scene with the keyboard or a pad alone: each screen opens with the focus on its
// main button and knows one back button, the arrows and Return reach a level, Escape walks back,
// and the menu's ad placements come and go with their panels.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ContentSupport.hpp"
#include "MenuSupport.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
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
    // A key as the keyboard gives it: its name down with its navigation press, then let go.
    void key(const char* name, std::optional<vt::NavPress> p) {
        auto& in = world().service<vt::Input>();
        in.setKey(name, true);
        if (p) in.pressNavigation(*p);
        world().step(kFrame);
        in.setKey(name, false);
        world().step(kFrame);
        world().step(kFrame);
    }
    std::string text(const std::string& path) {
        vt::Object* o = world().findPath(path);
        const vt::Text* t = o ? o->getComponent<vt::Text>() : nullptr;
        return t ? t->text() : "<none>";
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

// One screen: the presses that lead to it, then the full paths that focus and backButton must give
// there.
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
        // BUY spends coins: the focus falls past it, onto the way back.
        {"showroom, locked", {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Right"}, "/Canvas/VehiclePanel/Back",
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
        {"controls", {"/Canvas/MainPanel/Settings", "/Canvas/SettingsPanel/Window/Controls"},
         "/Canvas/ControlsPanel/Window/Throttle0", "/Canvas/ControlsPanel/Window/Close"},
        {"controls", {"/Canvas/MainPanel/Settings", "/Canvas/SettingsPanel/Window/Controls"},
         "/Canvas/ControlsPanel/Window/Throttle0", "/Canvas/ControlsPanel/Window/Close"},
        {"daily reward", {"/Canvas/MainPanel/Daily"}, "/Canvas/DailyRewardPanel/Window/Close",
         "/Canvas/DailyRewardPanel/Window/Close"},
        {"exit dialog", {"/Canvas/MainPanel/Back"}, "/Canvas/ExitDialog/Window/Close",
         "/Canvas/ExitDialog/Window/Close"},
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
    // Moving the focus picks nothing. Level1 is locked on a fresh save and still takes the focus;
    // only Submit on Level0 makes the choice.
    nav(vt::NavPress::Right);
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Tabs/Tab0/Level1");
    nav(vt::NavPress::Left);
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Tabs/Tab0/Level0");
    nav(vt::NavPress::Submit);
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Play") << "a picked open level hands the focus to Play";
    nav(vt::NavPress::Submit);
    EXPECT_TRUE(active("/Canvas/LoadingSpin"));
    // The wait is worked out after the loading screen is up and runs 0.1 s over, so the load does
    // not hang on the last frame.
    runSeconds(world(), loadingSeconds(world()) + 0.1);
    EXPECT_EQ(scene(), "GamePlayVortrel");
}

// SETTINGS > CONTROLS by the keyboard alone: the arrows walk the cells, Return waits for a key,
// the next key binds, one another action holds is refused by name, and Escape walks back out.
TEST_F(MenuFocus, theControlsScreenWorksFromTheKeyboardAlone) {
    const std::string cells = "/Canvas/ControlsPanel/Window/";
    press("/Canvas/MainPanel/Settings");
    press("/Canvas/SettingsPanel/Window/Controls");
    const auto& actions = world().service<vt::KeyBindings>().actions();
    ASSERT_FALSE(actions.empty());
    // The rows' captions are the actions' own, in the actions' order.
    std::vector<std::string> captions, labels;
    for (const vt::Object* o : world().findPath("/Canvas/ControlsPanel/Window")->children())
        if (o->name().ends_with("Caption")) captions.push_back(o->getComponent<vt::Text>()->text());
    for (const vt::InputAction& a : actions) labels.push_back(a.label);
    EXPECT_EQ(captions, labels);
    EXPECT_EQ(text(cells + "Brake1/Label"), "S");

    nav(vt::NavPress::Down);
    EXPECT_EQ(focus(), cells + "Brake0");
    nav(vt::NavPress::Right);
    EXPECT_EQ(focus(), cells + "Brake1");
    nav(vt::NavPress::Submit);
    EXPECT_EQ(text(cells + "Brake1/Label"), "...");
    key("K", std::nullopt);
    EXPECT_EQ(text(cells + "Brake1/Label"), "K");
    EXPECT_EQ(text(cells + "Status"), "BRAKE / REVERSE: K");

    nav(vt::NavPress::Submit);
    key("Up", std::nullopt);
    EXPECT_EQ(text(cells + "Status"), "UP IS ALREADY BOUND TO THROTTLE");
    EXPECT_EQ(text(cells + "Brake1/Label"), "K");
    EXPECT_EQ(focus(), cells + "Brake1");

    nav(vt::NavPress::Submit);
    key("Escape", vt::NavPress::Cancel);
    EXPECT_TRUE(active("/Canvas/ControlsPanel")) << "the first Escape only cancels the wait";
    EXPECT_EQ(text(cells + "Brake1/Label"), "K");
    nav(vt::NavPress::Cancel);
    EXPECT_FALSE(active("/Canvas/ControlsPanel"));
    EXPECT_TRUE(active("/Canvas/SettingsPanel"));
    EXPECT_EQ(world().service<vt::Settings>().get(game::keys::BindKeyAlt(1)), "K");
}

// What one Escape must lead to; the rows run in sequence within one session, each starting from
// the screen the last one left.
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
        {"/Canvas/ExitDialog", "/Canvas/ExitDialog/Window/Close"},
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

// The keys that once bought the taxi (Right, Return, Return) browse and never spend: Left and
// Right step through the vehicles, and Return works only what the focus is on, never BUY unless
// the focus was walked onto it.
TEST_F(MenuFocus, theArrowKeysBrowseTheShowroomAndNoKeyBuysByTheWay) {
    session = makeSession();
    auto& settings = world().service<vt::Settings>();
    settings.set(game::keys::BusTotalCoins, 1000);
    ASSERT_TRUE(openMenu(world()));
    key("Return", vt::NavPress::Submit);
    ASSERT_EQ(focus(), "/Canvas/VehiclePanel/Play");
    key("Right", vt::NavPress::Right);
    EXPECT_EQ(text("/Canvas/VehiclePanel/Number/Value"), "2") << "Right steps to the next vehicle";
    EXPECT_TRUE(active("/Canvas/VehiclePanel/Buy"));
    EXPECT_NE(focus(), "/Canvas/VehiclePanel/Buy");
    key("Return", vt::NavPress::Submit);
    key("Return", vt::NavPress::Submit);
    EXPECT_EQ(settings.get(game::keys::BusTotalCoins), 1000) << "no coins spent";
    EXPECT_EQ(settings.get(game::keys::Car(1)), 0) << "the taxi is not bought";
    session = makeSession();
    world().service<vt::Settings>().set(game::keys::BusTotalCoins, 1000);
    ASSERT_TRUE(openMenu(world()));
    key("Return", vt::NavPress::Submit);
    key("Right", vt::NavPress::Right);
    key("Left", vt::NavPress::Left);
    EXPECT_EQ(text("/Canvas/VehiclePanel/Number/Value"), "1");
    EXPECT_EQ(focus(), "/Canvas/VehiclePanel/Play") << "back on an owned vehicle, PLAY has the focus again";
    // Walked onto on purpose, BUY still buys.
    key("Right", vt::NavPress::Right);
    // The focus stays off BUY as the vehicle changes; walk it there, pressing nothing on the way.
    for (int i = 0; i < 8 && focus() != "/Canvas/VehiclePanel/Buy"; ++i) nav(i < 4 ? vt::NavPress::Right : vt::NavPress::Down);
    ASSERT_EQ(focus(), "/Canvas/VehiclePanel/Buy");
    key("Return", vt::NavPress::Submit);
    EXPECT_EQ(world().service<vt::Settings>().get(game::keys::BusTotalCoins), 600);
}

// Keys pressed while the splash holds the menu back end the splash and nothing else; the exit
// dialog, opened on purpose, opens on staying.
TEST_F(MenuFocus, splashPressesOpenNothingAndTheExitDialogOpensOnStaying) {
    for (const char* k : {"Escape", "Return", "Space"}) {
        SCOPED_TRACE(k);
        session = makeSession();
        ASSERT_TRUE(loadScene(world(), kMenuScene));
        runSeconds(world(), 1);
        auto& in = world().service<vt::Input>();
        in.setKey(k, true);
        if (std::string(k) == "Escape") in.pressNavigation(vt::NavPress::Cancel);
        if (std::string(k) == "Return") in.pressNavigation(vt::NavPress::Submit);
        for (int i = 0; i < 20; ++i) world().step(kFrame);  // held, as a finger lingers on a key
        in.setKey(k, false);
        for (int i = 0; i < 3; ++i) world().step(kFrame);
        EXPECT_FALSE(active("/Canvas/MainPanel")) << "the splash holds the menu back for its 10 s";
        EXPECT_FALSE(active("/Canvas/ExitDialog"));
        EXPECT_FALSE(active("/Canvas/VehiclePanel"));
        runSeconds(world(), 10);
        EXPECT_TRUE(active("/Canvas/MainPanel"));
        EXPECT_FALSE(active("/Canvas/ExitDialog"));
        EXPECT_FALSE(active("/Canvas/VehiclePanel"));
    }
    nav(vt::NavPress::Cancel);
    ASSERT_TRUE(active("/Canvas/ExitDialog"));
    nav(vt::NavPress::Submit);
    EXPECT_FALSE(active("/Canvas/ExitDialog")) << "Return on the fresh dialog says NO";
    EXPECT_EQ(scene(), kMenuScene);
}

// Back from a completion panel's NEXT: the showroom's PLAY, then the list's PLAY on the level
// NEXT stored, and the level is on.
TEST_F(MenuFocus, afterNextTheNextLevelIsOnePressFromTheList) {
    session = makeSession();
    auto& settings = world().service<vt::Settings>();
    settings.set(game::keys::lockFrom, 4);
    settings.set(game::keys::SelectedTask, 4);
    settings.set(game::keys::Restart, 1);
    ASSERT_TRUE(openMenu(world()));
    EXPECT_EQ(focus(), "/Canvas/VehiclePanel/Play");
    nav(vt::NavPress::Submit);
    ASSERT_TRUE(active("/Canvas/LevelPanel"));
    EXPECT_EQ(focus(), "/Canvas/LevelPanel/Play");
    nav(vt::NavPress::Submit);
    runSeconds(world(), loadingSeconds(world()) + 0.1);
    EXPECT_EQ(scene(), "GamePlayVortrel");
    EXPECT_EQ(world().service<vt::Settings>().get(game::keys::SelectedTask), 4);
}

// Which of the two banners must be visible once the presses are done.
struct AdCase {
    const char* name;
    std::vector<const char*> presses;
    bool small;
    bool medium;
};

// The main panel carries the small banner; its dialogs the medium one, which goes with them.
TEST_F(MenuFocus, theMenuAdsShowWithTheirPanelsAndGoWithThem) {
    // The closed rows open a dialog and leave it again, so they show that the medium banner is
    // taken down and not merely absent. Settings hides the small one too, unlike the daily reward
    // and exit dialogs.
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
        // Loads the scene directly instead of through openMenu, which would already have waited
        // out the splash that the first check needs.
        ASSERT_TRUE(loadScene(world(), kMenuScene));
        world().step(kFrame);
        EXPECT_FALSE(ads().small.visible) << "nothing while the splash holds the menu back";
        runSeconds(world(), game::StartGame::kSplashSeconds + 0.1);
        for (const char* path : c.presses) press(path);
        EXPECT_EQ(ads().small.visible, c.small);
        EXPECT_EQ(ads().medium.visible, c.medium);
        // A position is checked only for a banner that should be showing.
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
