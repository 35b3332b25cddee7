// The shipped weather: which levels rain or snow, what the player sees of it, and the re-skin of
// a level from the environment stored by the menus.
#include <gtest/gtest.h>

#include <string>

#include "ContentSupport.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/weather/EnviormentSetting.hpp"
#include "game/weather/RainEffect.hpp"
#include "game/weather/WeatherEnabler.hpp"
#include "game/weather/WeatherScriptForMain.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/settings/Settings.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// What one shipped level is expected to show. The two flags are judged separately, so a row with
// both false states that the level must stay dry and clear.
struct LevelWeather {
    int level;
    bool snow;
    bool rain;
};

class ShippedWeather : public ::testing::TestWithParam<LevelWeather> {};

// Looks at the scene twice: one second in, when snow and the rain overlay are expected but no
// falling rain, and again after the rain delay, when the drops must be there too.
TEST_P(ShippedWeather, theLevelsWeatherFallsAroundTheCameraAndShowsOnTheScreen) {
    const LevelWeather c = GetParam();
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Settings>().set(keys::SelectedTask, c.level);
    // Watching starts before the load, so problems logged while the scene loads also count in the
    // final check.
    LogWatch log;
    ASSERT_TRUE(loadScene(world, "GamePlayVortrel")) << log.joined();
    // A parked car is soon caught; the weather is what is watched here.
    if (vt::Object* police = world.findPath("/Levels/Level" + std::to_string(c.level) + "/Props/Police"))
        police->setActive(false);
    // Must stay shorter than kRainDelay, or the check that the rain particles are still off would
    // fail on the rain levels.
    runSeconds(world, 1);
    auto* main = world.findFirst<game::WeatherScriptForMain>();
    ASSERT_TRUE(main && main->SnowParticals && main->RainParticals);
    vt::Object* overlay = world.findPath("/Canvas/RainEffect");
    vt::Object* snowEffect = world.findPath("/Canvas/SnowEffect");
    ASSERT_TRUE(overlay && snowEffect);
    EXPECT_EQ(main->SnowParticals->activeInHierarchy(), c.snow);
    EXPECT_FALSE(main->RainParticals->activeInHierarchy());
    EXPECT_EQ(overlay->activeSelf(), c.rain);
    // Rain takes precedence over snow on the screen. No row below sets both flags, so here this
    // comes down to the snow flag.
    EXPECT_EQ(snowEffect->activeSelf(), c.snow && !c.rain);
    if (c.rain) {
        EXPECT_EQ(world.service<vt::QualitySettings>().level(), game::WeatherEnabler::kRainQualityLevel);
    }

    // Added to the second already run, this ends one second past the delay whatever its length, so
    // the check doesn't sit right on the moment the rain starts.
    runSeconds(world, game::WeatherScriptForMain::kRainDelay);
    EXPECT_EQ(main->RainParticals->activeInHierarchy(), c.rain);
    if (c.rain) {
        auto* drops = main->RainParticals->getComponent<vt::ParticleSystem>();
        ASSERT_TRUE(drops);
        EXPECT_GT(drops->particleCount(), 100) << "the rain is falling";
        EXPECT_GT(drops->velocityStretch, 0.0f) << "drawn as streaks";
        // Past its dry spell and build-up the screen is covered and the wipe is offered.
        auto* rain = overlay->getComponent<game::RainEffect>();
        ASSERT_TRUE(rain);
        EXPECT_TRUE(rain->covered());
    }
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

// One dry level, one with snow and two with rain. The level number names the test, so a second row
// for the same level would clash.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedWeather,
                         ::testing::Values(LevelWeather{0, false, false}, LevelWeather{13, false, true},
                                           LevelWeather{14, true, false}, LevelWeather{18, false, true}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// The material of the first renderer under a level's child of that name.
std::string firstMaterial(vt::World& world, int level, const std::string& childPath) {
    // The child path brings its own leading slash: level 14 with "/Roads" looks up
    // "/Levels/Level14/Roads".
    vt::Object* o = world.findPath("/Levels/Level" + std::to_string(level) + childPath);
    // A missing object or renderer comes back as a bracketed text, so the comparison fails and
    // shows which of the two was absent.
    if (!o) return "(none)";
    auto* r = o->getComponentInChildren<vt::MeshRenderer>(true);
    return r ? r->material.name : "(no renderer)";
}

// The name becomes the test's suffix, so it must be unique and hold only letters and digits. The
// last two fields are the material names expected on the ground and the road.
struct EnvCase {
    const char* name;
    int level;
    int env;
    const char* ground;
    const char* road;
};

class ShippedEnvironment : public ::testing::TestWithParam<EnvCase> {};

TEST_P(ShippedEnvironment, theStoredEnvironmentReskinsTheLevelFromTheMaterialLibrary) {
    const EnvCase c = GetParam();
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Settings>().set(keys::SelectedTask, c.level);
    // Stored before the load, as the menus would leave it for the scene to find.
    world.service<vt::Settings>().set(keys::SelectedEnv, c.env);
    LogWatch log;
    ASSERT_TRUE(loadScene(world, "GamePlayVortrel")) << log.joined();
    runSeconds(world, 0.5);
    EXPECT_EQ(firstMaterial(world, c.level, "/Ground"), c.ground);
    EXPECT_EQ(firstMaterial(world, c.level, "/Roads"), c.road);
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

// The three town rows share level 0 and differ only in the stored environment, so a change from
// Asphalt to SnowRoad or GreenRoad comes from that setting alone.
INSTANTIATE_TEST_SUITE_P(
    Environments, ShippedEnvironment,
    ::testing::Values(EnvCase{"townAsBuilt", 0, 0, "Ground", "Asphalt"},
                      EnvCase{"townInSnow", 0, game::EnviormentSetting::kSnowEnv, "SnowGround", "SnowRoad"},
                      EnvCase{"townGreen", 0, game::EnviormentSetting::kGreenEnv, "GreenGround", "GreenRoad"},
                      // Level 13 is built wet: its road is the reflecting wet asphalt from the start.
                      EnvCase{"rainRunWet", 13, 0, "Concrete", "WetAsphalt"},
                      EnvCase{"finaleWet", 18, 0, "Ground", "WetRoad"},
                      EnvCase{"snowPassAsBuilt", 14, 0, "SnowGround", "SnowPacked"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored flag skips the wait that a rain level has: the particles must be on after half a
// second here, while the levels with rain of their own still show none after a full second.
TEST(StoredRain, rainsOnALevelWithoutWeatherFromItsStartAndWetsTheRoad) {
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Settings>().set(keys::SelectedTask, 0);
    world.service<vt::Settings>().set(keys::RainSet, 1);
    LogWatch log;
    ASSERT_TRUE(loadScene(world, "GamePlayVortrel")) << log.joined();
    runSeconds(world, 0.5);
    auto* main = world.findFirst<game::WeatherScriptForMain>();
    ASSERT_TRUE(main && main->RainParticals);
    EXPECT_TRUE(main->RainParticals->activeInHierarchy());
    EXPECT_EQ(firstMaterial(world, 0, "/Roads"), "WetRoad");
    // The windscreen follows the level's own weather, and level 0 has none.
    EXPECT_FALSE(world.findPath("/Canvas/RainEffect")->activeSelf());
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

}  // namespace
}  // namespace content::test
