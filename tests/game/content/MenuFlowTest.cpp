// From the boot scene to the menu, and from the menu's choices into the chosen level.
#include <gtest/gtest.h>

#include "ContentSupport.hpp"
#include "game/menus/QuickStartMenu.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/sound/MusicManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override { session = makeSession(); }
    vt::World& world() { return session->world(); }
    const std::string& scene() { return world().service<vt::SceneManager>().activeSceneName(); }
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
    game::QuickStartMenu& menu() { return *world().findFirst<game::QuickStartMenu>(); }
    std::unique_ptr<TestSession> session;
};

TEST_F(MenuFlow, theBootSceneHandsOverToTheMenuAfterFiveSecondsKeepingItsMusic) {
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), "Boot"));
    EXPECT_EQ(world().service<vt::SceneManager>().activeSceneIndex(), 0);
    runSeconds(world(), 4.8);
    EXPECT_EQ(scene(), "Boot");
    runSeconds(world(), 0.4);
    EXPECT_EQ(scene(), "MainMenuVortrel");
    world().step(kFrame);
    EXPECT_EQ(world().findAll<game::MusicManager>().size(), 1u);
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

TEST_F(MenuFlow, thePlayerPicksAnOpenLevelAndAVehicleAndPlaysThem) {
    world().service<vt::Settings>().set(keys::lockFrom, 2);
    world().service<vt::Settings>().set(keys::Restart, 1);
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), "MainMenuVortrel"));
    world().step(kFrame);
    EXPECT_EQ(menu().level, 0);
    EXPECT_EQ(menu().levelNames.size(), 20u);
    EXPECT_EQ(menu().vehicleNames.size(), 11u);

    // The list wraps round both ways.
    EXPECT_TRUE(press("/Canvas/LevelPicker/Previous"));
    EXPECT_EQ(menu().level, 19);
    EXPECT_TRUE(press("/Canvas/LevelPicker/Next"));
    EXPECT_EQ(menu().level, 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(press("/Canvas/LevelPicker/Next"));
    EXPECT_EQ(menu().level, 3);
    EXPECT_TRUE(world().findPath("/Canvas/LevelPicker/Locked")->activeSelf());
    EXPECT_FALSE(press("/Canvas/Play"));  // level 3 is not open yet
    EXPECT_EQ(scene(), "MainMenuVortrel");
    ASSERT_EQ(log.problems().size(), 1u) << log.joined();  // the refused press says so
    EXPECT_NE(log.problems()[0].find("/Canvas/Play"), std::string::npos);

    EXPECT_TRUE(press("/Canvas/LevelPicker/Previous"));
    EXPECT_FALSE(world().findPath("/Canvas/LevelPicker/Locked")->activeSelf());
    EXPECT_NE(menu().levelText->text().find("LEVEL 3 / 20"), std::string::npos);
    EXPECT_TRUE(press("/Canvas/VehiclePicker/Next"));
    EXPECT_TRUE(press("/Canvas/VehiclePicker/Next"));
    EXPECT_EQ(menu().vehicle, 2);
    EXPECT_TRUE(world().findPath("/Showroom/Model2")->activeSelf());
    EXPECT_FALSE(world().findPath("/Showroom/Model0")->activeSelf());

    EXPECT_TRUE(press("/Canvas/Play"));
    world().step(kFrame);
    EXPECT_EQ(scene(), "GamePlayVortrel");
    auto& settings = world().service<vt::Settings>();
    EXPECT_EQ(settings.get(keys::SelectedTask, -1), 2);
    EXPECT_EQ(settings.get(keys::SelectedBus, -1), 2);
    EXPECT_EQ(settings.get(keys::Restart, -1), 0);
    ASSERT_EQ(world().findPath("/Levels")->children().size(), 1u);
    EXPECT_EQ(world().findPath("/Levels")->children()[0]->name(), "Level2");
    EXPECT_EQ(world().findWithTag("Player")->name(), "Vehicle2");
    EXPECT_EQ(log.problems().size(), 1u) << log.joined();
}

TEST_F(MenuFlow, returnStartsTheShownLevel) {
    ASSERT_TRUE(loadScene(world(), "MainMenuVortrel"));
    world().step(kFrame);
    world().service<vt::Input>().setKey("Return", true);
    world().step(kFrame);
    world().step(kFrame);
    EXPECT_EQ(scene(), "GamePlayVortrel");
}

TEST_F(MenuFlow, aStoredChoiceOutsideTheListsIsShownClampedWithOneLine) {
    world().service<vt::Settings>().set(keys::SelectedTask, 25);
    world().service<vt::Settings>().set(keys::SelectedBus, -4);
    world().service<vt::Settings>().set(keys::lockFrom, 30);
    LogWatch log;
    ASSERT_TRUE(loadScene(world(), "MainMenuVortrel"));
    world().step(kFrame);
    EXPECT_EQ(menu().level, 19);
    EXPECT_EQ(menu().vehicle, 0);
    EXPECT_EQ(log.problems().size(), 2u) << log.joined();
    EXPECT_TRUE(world().findPath("/Showroom/Model0")->activeSelf());
}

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
        settings.set(keys::lockFrom, 1);
        ASSERT_TRUE(loadScene(world(), "GamePlayVortrel"));
        world().step(kFrame);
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
        EXPECT_EQ(settings.get(keys::RateUsNow, -1), c.rateUsNow);
        EXPECT_FALSE(dialog.activeSelf());
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_FALSE(world().findPath("/Canvas/PausePanel")->activeSelf());
        EXPECT_EQ(settings.get(keys::SelectedTask, -1), 1) << "Next was pressed under the dialog";
        EXPECT_FALSE(world().service<vt::SceneManager>().loading());

        key("Return");  // now the panel's Next
        EXPECT_EQ(settings.get(keys::SelectedTask, -1), 2);
    }
}

}  // namespace
}  // namespace content::test
