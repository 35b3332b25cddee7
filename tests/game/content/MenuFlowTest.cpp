// From the boot scene to the menu, and from the menu's choices into the chosen level.
#include <gtest/gtest.h>

#include <vector>

#include "ContentSupport.hpp"
#include "MenuSupport.hpp"
#include "game/menus/CarMovingScript.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/sound/MusicManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// Drives the menu through its own buttons, finding objects by scene path. Each test starts with a
// fresh session, and world() follows whichever session is current, so a test that replaces it must
// fetch its services again: references into the old world end with it.
class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override { session = makeSession(); }
    vt::World& world() { return session->world(); }
    const std::string& scene() { return world().service<vt::SceneManager>().activeSceneName(); }
    // False with a recorded failure means there is no such button; false alone means the UI
    // refused the press, which a test may expect. The frame stepped afterwards lets the press show
    // its effect before the caller looks.
    bool press(const std::string& path) {
        vt::Object* o = world().findPath(path);
        if (!o || !o->getComponent<vt::Button>()) {
            ADD_FAILURE() << "no button " << path;
            return false;
        }
        const bool pressed = world().service<vt::UiSystem>().press(*o->getComponent<vt::Button>());
        world().step(kFrame);
        return pressed;
    }
    // A missing object is recorded as a failure besides giving false, so an EXPECT_FALSE on a
    // mistyped path cannot pass unnoticed.
    bool active(const std::string& path) {
        vt::Object* o = world().findPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o && o->activeInHierarchy();
    }
    // Needs a loaded scene that holds a CarMovingScript. It is looked up on each call, so no
    // reference is kept across a scene change.
    game::CarMovingScript& showroom() { return *world().findFirst<game::CarMovingScript>(); }
    std::unique_ptr<TestSession> session;
};

TEST_F(MenuFlow, theBootSceneHandsOverToTheMenuAfterFiveSecondsKeepingItsMusic) {
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), "Boot"));
    EXPECT_EQ(world().service<vt::SceneManager>().activeSceneIndex(), 0);
    // The two looks bracket the five seconds: at 4.8 s the boot scene is still there, and at 4.8 +
    // 0.4 = 5.2 s the menu has taken over.
    runSeconds(world(), 4.8);
    EXPECT_EQ(scene(), "Boot");
    runSeconds(world(), 0.4);
    EXPECT_EQ(scene(), "MainMenuVortrel");
    world().step(kFrame);
    // Exactly one fails both ways: when the music is lost in the scene change, and when the menu
    // adds a second player beside the one carried over.
    EXPECT_EQ(world().findAll<game::MusicManager>().size(), 1u);
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

TEST_F(MenuFlow, thePlayerPicksAnOpenLevelAndAVehicleAndPlaysThem) {
    auto& settings = world().service<vt::Settings>();
    // lockFrom is the highest open level, so 2 leaves level 2 open and level 3 locked. Restart at
    // 1 makes the menu open on the vehicle panel, and must read 0 once the level has loaded.
    // Car(2) at 1 makes vehicle 2 owned, while vehicle 1 stays for sale.
    settings.set(keys::lockFrom, 2);
    settings.set(keys::Restart, 1);
    settings.set(keys::Car(2), 1);
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), kMenuScene));
    world().step(kFrame);
    // Back from a level's Next: the career path is open at once, with no splash over it, and the
    // menu panel does not come back over it when the splash's time is up.
    for (double wait : {0.0, game::StartGame::kSplashSeconds + 0.1}) {
        SCOPED_TRACE(wait);
        runSeconds(world(), wait);
        EXPECT_TRUE(active("/Canvas/VehiclePanel"));
        EXPECT_FALSE(active("/Canvas/MainPanel"));
        EXPECT_FALSE(active("/Canvas/Splash"));
    }
    EXPECT_EQ(settings.get(keys::Mode), "Carrer");
    EXPECT_EQ(showroom().CarCoins.size(), 11u);
    EXPECT_EQ(showroom().Cars.size(), 11u);

    // The showroom stops at both ends.
    EXPECT_TRUE(press("/Canvas/VehiclePanel/Left"));
    // The button still accepts the press, but num stays at 0 instead of going to -1 or wrapping
    // round to 10, the last of the 11 vehicles.
    EXPECT_EQ(showroom().num, 0);
    EXPECT_TRUE(press("/Canvas/VehiclePanel/Right"));
    EXPECT_EQ(showroom().num, 1);
    EXPECT_TRUE(active("/Canvas/VehiclePanel/Buy"));  // vehicle 1 is not owned
    EXPECT_FALSE(active("/Canvas/VehiclePanel/Play"));
    // Showing a vehicle that is not owned does not choose it: SelectedBus keeps 0 here, and moves
    // to 2 once the owned vehicle 2 is on show.
    EXPECT_EQ(settings.get(keys::SelectedBus, -1), 0);
    EXPECT_TRUE(press("/Canvas/VehiclePanel/Right"));
    EXPECT_EQ(showroom().num, 2);
    EXPECT_TRUE(active("/Showroom/Display/Model2"));
    EXPECT_FALSE(active("/Showroom/Display/Model0"));
    EXPECT_EQ(settings.get(keys::SelectedBus, -1), 2);

    EXPECT_TRUE(press("/Canvas/VehiclePanel/Play"));
    EXPECT_TRUE(active("/Canvas/LevelPanel"));
    EXPECT_TRUE(active("/Canvas/LevelPanel/Tabs/Tab0"));
    EXPECT_FALSE(active("/Canvas/LevelPanel/Tabs/Tab0/Level2/Lock"));
    EXPECT_TRUE(active("/Canvas/LevelPanel/Tabs/Tab0/Level3/Lock"));
    // A locked tile can still be picked: this press succeeds and brings up the ad offer, and it is
    // Play that refuses.
    EXPECT_TRUE(press("/Canvas/LevelPanel/Tabs/Tab0/Level3"));
    EXPECT_TRUE(active("/Canvas/LevelPanel/WatchAd"));
    EXPECT_FALSE(press("/Canvas/LevelPanel/Play"));  // level 3 is not open yet
    EXPECT_EQ(scene(), "MainMenuVortrel");
    // This has to be an ASSERT, because the next line reads the first problem.
    ASSERT_EQ(log.problems().size(), 1u) << log.joined();  // the refused press says so
    EXPECT_NE(log.problems()[0].find("/Canvas/LevelPanel/Play"), std::string::npos);

    EXPECT_TRUE(press("/Canvas/LevelPanel/Tabs/Tab0/Level2"));
    EXPECT_FALSE(active("/Canvas/LevelPanel/WatchAd"));
    EXPECT_TRUE(press("/Canvas/LevelPanel/Play"));
    // The loading screen stays up for its indicator's steps, then the level loads.
    const double loading = loadingSeconds(world());
    ASSERT_GT(loading, 0);
    // The two waits bracket the load: loading - 0.2 stops just short of it, and 0.3 s more reaches
    // loading + 0.1, just past it.
    runSeconds(world(), loading - 0.2);
    EXPECT_EQ(scene(), kMenuScene);
    EXPECT_TRUE(active("/Canvas/LoadingSpin"));
    runSeconds(world(), 0.3);
    EXPECT_EQ(scene(), "GamePlayVortrel");
    EXPECT_EQ(settings.get(keys::SelectedTask, -1), 2);
    EXPECT_EQ(settings.get(keys::SelectedBus, -1), 2);
    EXPECT_EQ(settings.get(keys::Restart, -1), 0);
    ASSERT_EQ(world().findPath("/Levels")->children().size(), 1u);
    EXPECT_EQ(world().findPath("/Levels")->children()[0]->name(), "Level2");
    EXPECT_EQ(world().findWithTag("Player")->name(), "Vehicle2");
    // Still only the refused Play from before: neither the load nor the level's start added a
    // problem.
    EXPECT_EQ(log.problems().size(), 1u) << log.joined();
}

// Return takes each screen's main button: career, play on the showroom, play on the list.
TEST_F(MenuFlow, returnTakesEachScreenOnToTheChosenLevel) {
    ASSERT_TRUE(openMenu(world()));
    auto& input = world().service<vt::Input>();
    // The key is down for one frame and up for the next, so that two calls in a row are two
    // presses. Without the release frame, a second Return would look like the first one still
    // held.
    const auto key = [&](const char* name) {
        input.setKey(name, true);
        world().step(kFrame);
        input.setKey(name, false);
        world().step(kFrame);
    };
    key("Return");
    EXPECT_TRUE(active("/Canvas/VehiclePanel"));
    key("Return");
    EXPECT_TRUE(active("/Canvas/LevelPanel"));
    // The level is picked by its tile, so the Return that follows has only the list's Play left to
    // stand for.
    EXPECT_TRUE(press("/Canvas/LevelPanel/Tabs/Tab0/Level0"));
    key("Return");
    runSeconds(world(), loadingSeconds(world()) + 0.1);
    EXPECT_EQ(scene(), "GamePlayVortrel");
}

// Escape takes each screen back the way it came, and on the main menu asks before leaving.
TEST_F(MenuFlow, escapeGoesBackAndTheExitDialogTakesTheNextKeysAndQuitsOnlyFromYes) {
    ASSERT_TRUE(openMenu(world()));
    auto& input = world().service<vt::Input>();
    const auto key = [&](const char* name) {
        input.setKey(name, true);
        world().step(kFrame);
        input.setKey(name, false);
        world().step(kFrame);
    };
    EXPECT_TRUE(press("/Canvas/MainPanel/Career"));
    key("Escape");
    EXPECT_TRUE(active("/Canvas/MainPanel"));
    EXPECT_FALSE(active("/Canvas/VehiclePanel"));
    key("Escape");
    EXPECT_TRUE(active("/Canvas/ExitDialog"));
    key("Escape");  // the dialog's No, not the menu's Exit beneath
    EXPECT_FALSE(active("/Canvas/ExitDialog"));
    EXPECT_FALSE(world().service<vt::AppServices>().quitRequested());
    key("Escape");
    key("Return");  // the fresh dialog's focus is on No: Return never quits by the way
    EXPECT_FALSE(world().service<vt::AppServices>().quitRequested());
    // Each navigation press gets two frames before the next one, so the moves and the Submit are
    // handled one by one and in order.
    for (vt::NavPress p : {vt::NavPress::Left, vt::NavPress::Left, vt::NavPress::Submit}) {
        input.pressNavigation(p);
        world().step(kFrame);
        world().step(kFrame);
    }
    EXPECT_TRUE(world().service<vt::AppServices>().quitRequested()) << "walked onto Yes, Return quits";
}

TEST_F(MenuFlow, aStoredUnlockBeyondTheListOpensEveryLevelOnTheLastTab) {
    // The list ends at level 19, so 30 points past its last tile and its last tab. The panel must
    // settle on Tab1 rather than look for a tab that does not exist.
    world().service<vt::Settings>().set(keys::lockFrom, 30);
    world().service<vt::Settings>().set(keys::Mode, "Carrer");
    LogWatch log;
    ASSERT_TRUE(openMenu(world()));
    EXPECT_TRUE(press("/Canvas/MainPanel/Career"));
    EXPECT_TRUE(press("/Canvas/VehiclePanel/Play"));
    EXPECT_TRUE(active("/Canvas/LevelPanel/Tabs/Tab1"));
    EXPECT_FALSE(active("/Canvas/LevelPanel/Tabs/Tab0"));
    for (int i = 0; i < 20; ++i) {
        // Ten levels share a tab, so level 13 has 13 / 10 = 1 and its tile is Tab1/Level13.
        const std::string tile = "/Canvas/LevelPanel/Tabs/Tab" + std::to_string(i / 10) + "/Level" + std::to_string(i);
        // activeSelf is needed here: Tab0 is hidden, so active() would give false for its locks
        // even if they were switched on.
        EXPECT_FALSE(world().findPath(tile + "/Lock")->activeSelf()) << tile;
    }
    EXPECT_TRUE(press("/Canvas/LevelPanel/Tabs/Tab1/Level19"));
    // Picking the tile is enough to store the level; Play has not been pressed.
    EXPECT_EQ(world().service<vt::Settings>().get(keys::SelectedTask, -1), 19);
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

// One way out of the menu: the buttons to press in order, then the scene and the stored level that
// must follow.
struct RouteCase {
    const char* name;
    std::vector<const char*> presses;
    const char* scene;
    int level;  // "SelectedTask" afterwards, -1: not stored
};

// Every way out of the menu lands where its button says: free drive, the snow level, the
// ten-level game.
TEST_F(MenuFlow, eachWayOutOfTheMenuLoadsItsScene) {
    // No route presses a level tile, so the stored level must come from the buttons themselves: 19
    // for free drive, 14 for the snow world, which is reached by going back from the level list.
    const RouteCase cases[] = {
        {"free drive", {"/Canvas/MainPanel/Free", "/Canvas/VehiclePanel/Play"}, "GamePlayVortrel", 19},
        {"the snow world",
         {"/Canvas/MainPanel/Career", "/Canvas/VehiclePanel/Play", "/Canvas/LevelPanel/Back", "/Canvas/EnvPanel/Snow"},
         "GamePlayVortrel", 14},
        {"the ten-level game", {"/Canvas/MainPanel/TenLevels"}, "startMenu", -1},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case keeps one route's SelectedTask out of the next. The
        // ten-level case depends on it, since it expects -1 after two routes that store a level.
        session = makeSession();
        ASSERT_TRUE(openMenu(world()));
        // Read while the menu is sure to be loaded, as the last press already starts the way out
        // of it.
        const double loading = loadingSeconds(world());
        ASSERT_GT(loading, 0);
        for (const char* path : c.presses) ASSERT_TRUE(press(path)) << path;
        runSeconds(world(), loading + 0.1);
        EXPECT_EQ(scene(), c.scene);
        EXPECT_EQ(world().service<vt::Settings>().get(keys::SelectedTask, -1), c.level);
    }
}

// A key that answers the rate dialog, and the RateUsNow value it must leave behind.
struct RateKeyCase {
    const char* key;
    int rateUsNow;
};

// The first completion of level index 1 opens the rate dialog over the completion panel: the
// first key answers the dialog, and only the next one reaches the panel beneath.
TEST_F(MenuFlow, theRateDialogOverTheCompletionPanelTakesTheFirstKey) {
    const RateKeyCase cases[] = {{"Return", 1}, {"Escape", 0}};
    for (const RateKeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        session = makeSession();
        auto& settings = world().service<vt::Settings>();
        settings.set(keys::SelectedTask, 1);
        // With lockFrom equal to the level being played, level 1 is the last open one and counts
        // as not completed before, which is the case that brings up the dialog.
        settings.set(keys::lockFrom, 1);
        ASSERT_TRUE(loadScene(world(), "GamePlayVortrel"));
        world().step(kFrame);
        // Completing the level by a direct call spares the test the drive; the next frame lets
        // both panels show.
        world().findFirst<game::TruckGamePlay>()->FinalGameComplete();
        world().step(kFrame);
        vt::Object& dialog = *world().findPath("/Canvas/RateUs");
        vt::Object& panel = *world().findPath("/Canvas/CompletePanel");
        ASSERT_TRUE(dialog.activeSelf());
        ASSERT_TRUE(panel.activeSelf());

        auto& input = world().service<vt::Input>();
        const auto key = [&](const char* name) {
            input.setKey(name, true);
            world().step(kFrame);
            input.setKey(name, false);
            world().step(kFrame);
        };
        {
            vt::LogCapture quiet;  // the headless store link
            key(c.key);
        }
        // The default of -1 tells Escape's stored 0 from no answer stored at all.
        EXPECT_EQ(settings.get(keys::RateUsNow, -1), c.rateUsNow);
        EXPECT_FALSE(dialog.activeSelf());
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_FALSE(world().findPath("/Canvas/PausePanel")->activeSelf());
        // Next moves SelectedTask from 1 to 2, so a 1 here shows that the key went no further than
        // the dialog.
        EXPECT_EQ(settings.get(keys::SelectedTask, -1), 1) << "Next was pressed under the dialog";
        EXPECT_FALSE(world().service<vt::SceneManager>().loading());

        // Without this second key, the checks above would also pass for a completion panel that
        // takes no keys at all.
        key("Return");  // now the panel's Next
        EXPECT_EQ(settings.get(keys::SelectedTask, -1), 2);
    }
}

}  // namespace
}  // namespace content::test
