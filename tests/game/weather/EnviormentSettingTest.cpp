// The environment of a level: the re-skin chosen in the menus, wet roads in rain, the stored rain.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WeatherRig.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/weather/EnviormentSetting.hpp"
#include "game/weather/WeatherEnabler.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"

namespace game::test {
namespace {

// A level with two road pieces, the ground and a tree, and the two map variants.
struct EnvScene {
    // The world has to stay the first member: each object below is made by an initialiser that
    // calls it, and members are set up in the order of their declaration. Destruction runs the
    // other way, so the world also outlives the references.
    vt::World world;
    vt::Object& level = world.createObject("Level");
    vt::Object& roadA = world.createObject("RoadA", &level);
    vt::Object& roadB = world.createObject("RoadB", &level);
    vt::Object& ground = world.createObject("Ground", &level);
    vt::Object& crown = world.createObject("Crown", &level);
    vt::Object& greenMap = world.createObject("GreenMap", &level);
    vt::Object& snowMap = world.createObject("SnowMap", &level);
    vt::Object& rainObject = world.createObject("RainActive", &level);
    vt::Object& blackOut = world.createObject("BlackOut");
    EnviormentSetting* env = nullptr;

    // Nothing is re-skinned while the scene is built. The component does its work in the first
    // world step, so a test can still change the fields of env after construction and have the
    // change count.
    explicit EnvScene(int selectedEnv, bool rains = false, int rainSet = 0) {
        auto& lib = world.addService(std::make_unique<vt::MaterialLibrary>(world, ""));
        // These materials carry nothing but a name, which is enough because the tests compare
        // names. A name used further down but absent here could not be told apart by its look.
        for (const char* n : {"Asphalt", "Grass", "Leaves", "GRoad", "GGround", "GTrees", "SRoad", "SGround",
                              "STrees", "Wet"}) {
            vt::Material m;
            m.name = n;
            lib.add(m);
        }
        auto& settings = world.service<vt::Settings>();
        settings.set(keys::SelectedEnv, selectedEnv);
        settings.set(keys::RainSet, rainSet);
        // The first entry is spelled out as a pair to fix the element type; the braced entries
        // after it are converted to that type.
        for (auto [o, m] : {std::pair{&roadA, "Asphalt"}, {&roadB, "Asphalt"}, {&ground, "Grass"}, {&crown, "Leaves"}})
            o->addComponent<vt::MeshRenderer>().setMaterial(std::string_view(m));
        // A dry level gets no enabler at all, rather than one with its flag off.
        if (rains) level.addComponent<WeatherEnabler>().RainWeatherOn = true;
        // All four objects begin hidden, so one found active later must have been switched on by
        // the component.
        rainObject.setActive(false);
        blackOut.setActive(false);
        greenMap.setActive(false);
        snowMap.setActive(false);
        env = &level.addComponent<EnviormentSetting>();
        env->Road = {&roadA, &roadB};
        env->Ground = {&ground};
        env->Trees = {&crown};
        env->GreenRoad = vt::MaterialRef("GRoad");
        env->GreenGround = vt::MaterialRef("GGround");
        env->GreenTrees = vt::MaterialRef("GTrees");
        env->SnowRoad = vt::MaterialRef("SRoad");
        env->SnowGround = vt::MaterialRef("SGround");
        env->SnowTrees = vt::MaterialRef("STrees");
        env->WetRoad = vt::MaterialRef("Wet");
        env->GreenMap = &greenMap;
        env->SnowMap = &snowMap;
        env->RainActive = &rainObject;
        env->BlackOut = &blackOut;
    }
    // The renderer is used without a null check, so pass only the two roads, the ground or the
    // crown.
    std::string materialOf(vt::Object& o) { return o.getComponent<vt::MeshRenderer>()->material.name; }
};

// One row holds the inputs and the look expected after the first frame. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct EnvCase {
    const char* name;
    int selectedEnv;
    bool rains;
    const char* road;
    const char* ground;
    const char* trees;
    bool greenMap;
    bool snowMap;
};

class StoredEnvironment : public ::testing::TestWithParam<EnvCase> {};

// One step is enough for the whole re-skin. Both road pieces are compared, which shows that a
// group is handled to its end and not just at its first object. The black-out must stay hidden
// here, since it belongs to a change made during play.
TEST_P(StoredEnvironment, reskinsTheLevelAtItsStart) {
    const EnvCase c = GetParam();
    EnvScene s(c.selectedEnv, c.rains);
    s.world.step(1.0 / 60);
    EXPECT_EQ(s.materialOf(s.roadA), c.road);
    EXPECT_EQ(s.materialOf(s.roadB), c.road);
    EXPECT_EQ(s.materialOf(s.ground), c.ground);
    EXPECT_EQ(s.materialOf(s.crown), c.trees);
    EXPECT_EQ(s.greenMap.activeSelf(), c.greenMap);
    EXPECT_EQ(s.snowMap.activeSelf(), c.snowMap);
    EXPECT_FALSE(s.blackOut.activeSelf());
}

// Rain replaces only the road, and only where no snow lies: green in rain gives Wet, GGround and
// GTrees. An unlisted number such as 7 gives the same result as 0, with no map variant shown.
INSTANTIATE_TEST_SUITE_P(
    Environments, StoredEnvironment,
    ::testing::Values(EnvCase{"levelsOwnLook", 0, false, "Asphalt", "Grass", "Leaves", false, false},
                      EnvCase{"green", EnviormentSetting::kGreenEnv, false, "GRoad", "GGround", "GTrees", true, false},
                      EnvCase{"snow", EnviormentSetting::kSnowEnv, false, "SRoad", "SGround", "STrees", false, true},
                      EnvCase{"ownLookInRain", 0, true, "Wet", "Grass", "Leaves", false, false},
                      EnvCase{"greenInRain", EnviormentSetting::kGreenEnv, true, "Wet", "GGround", "GTrees", true, false},
                      // Snow lies on the road, rain or not.
                      EnvCase{"snowInRain", EnviormentSetting::kSnowEnv, true, "SRoad", "SGround", "STrees", false, true},
                      EnvCase{"unknownEnvironment", 7, false, "Asphalt", "Grass", "Leaves", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The level has no enabler here, so the wet road can come from the stored value alone. Only 1
// counts as rain: 0 and 2 both leave Asphalt and a hidden rain object, so the value is not treated
// as a plain true or false.
TEST(EnviormentSetting, theStoredRainShowsTheRainObjectAndWetsTheRoad) {
    for (int rainSet : {0, 1, 2}) {
        EnvScene s(0, false, rainSet);
        s.world.step(1.0 / 60);
        EXPECT_EQ(s.rainObject.activeSelf(), rainSet == 1) << rainSet;
        EXPECT_EQ(s.materialOf(s.roadA), rainSet == 1 ? "Wet" : "Asphalt") << rainSet;
    }
}

TEST(EnviormentSetting, aGroupWithoutAMaterialKeepsItsLook) {
    EnvScene s(EnviormentSetting::kGreenEnv);
    // The reference is emptied before the first step, because the look is applied there. The
    // ground still turns green below, so one empty material does not stop the rest of the skin.
    s.env->GreenTrees = vt::MaterialRef();
    s.world.step(1.0 / 60);
    EXPECT_EQ(s.materialOf(s.crown), "Leaves");
    EXPECT_EQ(s.materialOf(s.ground), "GGround");
}

TEST(EnviormentSetting, anObjectWithoutARendererIsNamedInOneLineAndSkipped) {
    EnvScene s(EnviormentSetting::kSnowEnv);
    vt::Object& bare = s.world.createObject("Bare", &s.level);
    s.env->Ground.push_back(&bare);
    // The capture must be in place before the step, as the line is logged while the skin is
    // applied.
    vt::LogCapture log;
    s.world.step(1.0 / 60);
    EXPECT_EQ(log.count("/Level/Bare in Ground has no MeshRenderer"), 1u);
    EXPECT_EQ(s.materialOf(s.ground), "SGround");
}

// The stored environment is 0, so the start leaves the level's own look and a later GRoad can only
// come from the call. The black-out appears in both rounds, whatever the flag says.
TEST(EnviormentSetting, changeEnviormentBlacksOutAndGoesGreenOnlyWhenAsked) {
    for (bool green : {false, true}) {
        EnvScene s(0);
        s.world.step(1.0 / 60);
        // The flag is static and a new world clears it, so it has to be set after the scene has
        // been built.
        EnviormentSetting::isGreenEnviorment = green;
        vt::LogCapture log;
        s.env->ChangeEnviorment();
        EXPECT_TRUE(log.contains(std::string("&&&&& ") + (green ? "True" : "False")));
        EXPECT_TRUE(s.blackOut.activeSelf());
        EXPECT_EQ(s.materialOf(s.roadA), green ? "GRoad" : "Asphalt");
        EXPECT_EQ(s.greenMap.activeSelf(), green);
    }
}

TEST(EnviormentSetting, aNewWorldStartsWithTheGreenFlagClear) {
    (void)EnviormentSetting::staticType();  // registered, as the game registers every type at start
    // Being static, the flag would otherwise carry over from one world to the next and turn a
    // later level green.
    EnviormentSetting::isGreenEnviorment = true;
    vt::World world;
    EXPECT_FALSE(EnviormentSetting::isGreenEnviorment);
}

}  // namespace
}  // namespace game::test
