// What every start of the gameplay scene does, a restart of the same level included: the intro
// shot, the five seconds before the countdown's 3, the player's graphics preset (a rain level
// lowering it for itself only), and the ten-level game's way to give a level up.
#include <gtest/gtest.h>

#include <string>

#include "ContentSupport.hpp"
#include "game/play/GameManager.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/weather/WeatherEnabler.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// Seconds from the scene's first frame until the countdown first shows its 3, or -1 within `limit`.
double secondsUntilThree(vt::World& world, double limit) {
    const double from = world.time().time;
    while (world.time().time - from < limit) {
        vt::Object* number = world.findPath("/Canvas/CountDown/Number");
        if (number && number->activeInHierarchy() && number->getComponent<vt::Text>()->text() == "3")
            return world.time().time - from;
        world.step(kFrame);
    }
    return -1;
}

TEST(LevelStart, theIntroFilmsAndTheCountdownWaitsFiveSecondsAtEveryStartARestartIncluded) {
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Settings>().set(keys::SelectedTask, 0);
    LogWatch log;
    ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
    world.step(kFrame);  // the scene's first frame
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "restart");
        vt::Object* camera = world.findPath("/IntroCutScene/SceneCam");
        ASSERT_TRUE(camera);
        EXPECT_TRUE(camera->activeInHierarchy()) << "the intro shot";
        const double three = secondsUntilThree(world, 7);
        EXPECT_GT(three, 5.0 - 2 * kFrame);
        EXPECT_LT(three, 5.0 + 3 * kFrame);
        runSeconds(world, 4.5);  // past "Go"
        auto* gameplay = world.findFirst<game::TruckGamePlay>();
        ASSERT_TRUE(gameplay);
        EXPECT_TRUE(gameplay->gameStart);
        if (start == 0) {
            gameplay->RestartClick();
            world.step(kFrame);  // the load
            world.step(kFrame);  // the new scene's first frame
            ASSERT_EQ(world.service<vt::SceneManager>().activeSceneName(), "GamePlayVortrel");
        }
    }
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

struct QualityCase {
    const char* stored;  // "QualitySetting"; nullptr: never stored
    int level;           // the engine's level it gives
};

// The memory-size panel's choice draws every level; a rain level drops to its own preset, and
// the next scene draws at the player's again.
TEST(LevelStart, theStoredGraphicsPresetDrawsEachLevelAndARainLevelsDropEndsWithIt) {
    const QualityCase cases[] = {{nullptr, 3}, {"Simple", 3}, {"Fast", 2}, {"Fastest", 1}};
    for (const QualityCase& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(never stored)");
        auto session = makeSession();
        vt::World& world = session->world();
        auto& settings = world.service<vt::Settings>();
        auto& quality = world.service<vt::QualitySettings>();
        if (c.stored) settings.set(keys::QualitySetting, c.stored);
        quality.setLevel(5);
        settings.set(keys::SelectedTask, 0);
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        world.step(kFrame);
        EXPECT_EQ(quality.level(), c.level) << "a dry level";

        settings.set(keys::SelectedTask, 13);
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        world.step(kFrame);
        EXPECT_EQ(quality.level(), game::WeatherEnabler::kRainQualityLevel) << "the rain level";
        world.findFirst<game::TruckGamePlay>()->HomeClick();
        world.step(kFrame);
        ASSERT_EQ(world.service<vt::SceneManager>().activeSceneName(), "MainMenuVortrel");
        EXPECT_EQ(quality.level(), c.level) << "back in the menu";

        settings.set(keys::SelectedTask, 0);
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        world.step(kFrame);
        EXPECT_EQ(quality.level(), c.level) << "the next dry level";
    }
}

// A ten-level player can give a level up from the pause panel: the pause closes and the failure
// panel opens with its restart.
TEST(TenLevelGame, givingUpFromThePausePanelOpensTheFailurePanel) {
    auto session = makeSession();
    vt::World& world = session->world();
    ASSERT_TRUE(loadScene(world, "TenLevelVortrel"));
    runSeconds(world, 0.5);
    auto& ui = world.service<vt::UiSystem>();
    ASSERT_TRUE(ui.press(*world.findPath("/Canvas/Pause")->getComponent<vt::Button>()));
    world.step(kFrame);
    ASSERT_TRUE(world.findPath("/Canvas/PausePanel")->activeSelf());
    ASSERT_TRUE(ui.press(*world.findPath("/Canvas/PausePanel/GiveUp")->getComponent<vt::Button>()));
    world.step(kFrame);
    EXPECT_FALSE(world.findPath("/Canvas/PausePanel")->activeSelf());
    EXPECT_TRUE(world.findPath("/Canvas/FailPanel")->activeSelf());
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_TRUE(world.findPath("/Canvas/FailPanel/Again")->getComponent<vt::Button>()->isInteractable());
}

}  // namespace
}  // namespace content::test
