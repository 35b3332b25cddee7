// Render settings (sky, fog, sun), the scene's settings component, quality levels and layers.
#include <gtest/gtest.h>

#include <cmath>

#include "FieldLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SceneRenderSettings.hpp"

using vt::QualitySettings;
using vt::RenderSettings;

namespace {

// Checks the settings that shape a whole scene's look: quality levels, sky, fog, sun, and the
// layer masks that decide what is seen. Quality and render settings are services fetched from a
// World, so each test starts from defaults in a world of its own. The scene component holds its
// fields until its object wakes and then applies them to the render settings service. Fog and
// masks are plain values and are tested without a world.
TEST(QualitySettings, sixNamedLevelsByIndexWithShadowsFromHighUp) {
    vt::World world;
    QualitySettings& q = world.service<QualitySettings>();
    const char* names[] = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    for (int i = 0; i < QualitySettings::kCount; ++i) {
        q.setLevel(i);
        EXPECT_EQ(q.level(), i);
        EXPECT_EQ(q.levelName(), names[i]);
        EXPECT_EQ(QualitySettings::indexOf(names[i]), i);
        // Index 3 is High, so shadows are off for the three levels below it and on from there up.
        EXPECT_EQ(q.shadows(), i >= 3) << names[i];
    }
    EXPECT_EQ(QualitySettings::indexOf("Fantastic"), -1);
}

// 9 is brought down to 5 and -1 up to 0. Each call logs one line, which makes the two lines
// counted at the end.
TEST(QualitySettings, anIndexOutOfRangeLogsAndTakesTheNearestLevel) {
    vt::World world;
    QualitySettings& q = world.service<QualitySettings>();
    vt::LogCapture log;
    q.setLevel(9);
    EXPECT_EQ(q.level(), 5);
    q.setLevel(-1);
    EXPECT_EQ(q.level(), 0);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(QualitySettings, aCeilingHoldsEveryLaterLevelAtOrBelowIt) {
    vt::World world;
    QualitySettings& q = world.service<QualitySettings>();
    q.setLevel(4);
    q.setCeiling(0);
    EXPECT_EQ(q.level(), 0) << "the level in use comes down at once";
    EXPECT_FALSE(q.reflections());
    for (int asked : {5, 3, 1, 0}) {
        // Asking for a higher level is not an error under a ceiling; the request is simply held
        // down to 0.
        q.setLevel(asked);  // as the gameplay scene and the rain do
        EXPECT_EQ(q.level(), 0) << asked;
    }
    q.setCeiling(2);
    // The raised ceiling works as a limit and not as a fixed level: 5 comes down to 2, while 1 is
    // taken as it is.
    q.setLevel(5);
    EXPECT_EQ(q.level(), 2);
    q.setLevel(1);
    EXPECT_EQ(q.level(), 1) << "below the ceiling a level is taken as asked";
}

TEST(RenderSettings, theSkyIsAMaterialOfTheLibraryAndAnUnknownOneIsRefused) {
    vt::World world;
    RenderSettings& rs = world.service<RenderSettings>();
    ASSERT_NE(rs.skyMaterial(), nullptr);
    EXPECT_EQ(rs.skyMaterial()->name, "Sky");
    EXPECT_TRUE(rs.setSkyMaterial("SkyBox2"));
    EXPECT_EQ(rs.skyMaterial()->name, "SkyBox2");
    vt::LogCapture log;
    EXPECT_FALSE(rs.setSkyMaterial("SkyBox9"));
    EXPECT_EQ(log.count("unknown material \"SkyBox9\""), 1u);
    // The refused name leaves the earlier sky in place.
    EXPECT_EQ(rs.sky().name, "SkyBox2");
    EXPECT_TRUE(rs.setSkyMaterial(""));
    EXPECT_EQ(rs.skyMaterial(), nullptr) << "no sky: cameras clear to their colour";
}

TEST(RenderSettings, fogVisibilityFallsWithDistanceByItsMode) {
    vt::Fog fog;
    EXPECT_EQ(fog.visibility(1e6f), 1.0f) << "fog off";
    fog.enabled = true;
    fog.mode = vt::FogMode::Linear;
    fog.start = 10;
    fog.end = 110;
    // Between start and end visibility falls evenly: at 60 it is (110 - 60) / (110 - 10) = 0.5.
    // Nearer than start it stays at 1, and beyond end it stays at 0.
    const std::pair<float, float> linear[] = {{0, 1}, {10, 1}, {60, 0.5f}, {110, 0}, {500, 0}};
    for (auto [d, v] : linear) EXPECT_NEAR(fog.visibility(d), v, 1e-6) << d;
    fog.mode = vt::FogMode::Exponential;
    fog.density = 0.02f;
    // Density times distance is 0.02 x 50 = 1, hence exp(-1).
    EXPECT_NEAR(fog.visibility(50), std::exp(-1.0f), 1e-6);
    fog.mode = vt::FogMode::ExponentialSquared;
    // Here the product is squared: 0.02 x 100 = 2, and 2 squared gives exp(-4).
    EXPECT_NEAR(fog.visibility(100), std::exp(-4.0f), 1e-6);
    // A negative distance counts as no distance. Squaring it unchecked would give exp(-0.01),
    // about 0.99, instead of exactly 1.
    EXPECT_EQ(fog.visibility(-5), 1.0f);
}

TEST(RenderSettings, theSunIsTheScenesDirectionalLightOrAFallback) {
    vt::World world;
    RenderSettings& rs = world.service<RenderSettings>();
    // With no light in the scene there is still a usable sun: a unit direction pointing down and a
    // null light, which tells callers that it is the fallback.
    vt::Sun fallback = rs.sun();
    EXPECT_EQ(fallback.light, nullptr);
    EXPECT_LT(fallback.direction.y, 0) << "shining down";
    EXPECT_NEAR(fallback.direction.length(), 1.0f, 1e-5);

    vt::Object& lamp = world.createObject("Lamp");
    lamp.addComponent<vt::Light>().lightType = vt::LightType::Point;
    vt::Object& sunObj = world.createObject("Sun");
    // A quarter turn about x points the light straight down, so its direction has y = -1.
    sunObj.transform().setRotation(vt::Quat::euler(90, 0, 0));
    vt::Light& sun = sunObj.addComponent<vt::Light>();
    sun.intensity = 1.3f;
    EXPECT_EQ(rs.sun().light, &sun) << "point lights are not the sun";
    EXPECT_NEAR(rs.sun().direction.y, -1.0f, 1e-5);
    EXPECT_EQ(rs.sun().intensity, 1.3f);

    sunObj.setActive(false);
    EXPECT_EQ(rs.sun().light, nullptr);
    sunObj.setActive(true);
    // Naming the sun changes what switching it off means. A light found by search drops out and
    // the fallback returns, but a named one that is disabled stays the sun with an intensity of 0.
    rs.sunLight = &sun;
    sun.setEnabled(false);
    EXPECT_EQ(rs.sun().intensity, 0.0f) << "the scene's sun switched off gives no sunlight";
}

TEST(SceneRenderSettings, aScenesSettingsApplyWhenItsObjectWakes) {
    vt::World world;
    vt::Object& o = world.createObjectUnbuilt("Lighting", nullptr);
    // The sun is a child of the settings object, so the single activateTree call below wakes both.
    vt::Object& sunObj = world.createObjectUnbuilt("Sun", &o);
    auto& sun = sunObj.addComponent<vt::Light>();
    auto& s = o.addComponent<vt::SceneRenderSettings>();
    vt::test::FieldLoader loader(world);
    EXPECT_TRUE(loader.load(s, "sky", "SkyBox3"));
    EXPECT_TRUE(loader.load(s, "fog", true));
    EXPECT_TRUE(loader.load(s, "fogMode", "Linear"));
    EXPECT_TRUE(loader.load(s, "fogEnd", 250));
    EXPECT_TRUE(loader.load(s, "ambientLight", "#334455"));
    // The path is resolved through the loader's world, so it has to find an object that has not
    // been woken yet.
    EXPECT_TRUE(loader.load(s, "sun", "/Lighting/Sun"));
    // These two failed loads leave the fields as they were: SkyBox3 and Linear are what apply on
    // waking.
    EXPECT_FALSE(loader.load(s, "sky", "Skybox3")) << "names match exactly";
    EXPECT_FALSE(loader.load(s, "fogMode", "Thick"));

    RenderSettings& rs = world.service<RenderSettings>();
    EXPECT_EQ(rs.sky().name, "Sky") << "nothing applies before the object wakes";
    world.activateTree(o);
    EXPECT_EQ(rs.sky().name, "SkyBox3");
    EXPECT_TRUE(rs.fog.enabled);
    EXPECT_EQ(rs.fog.mode, vt::FogMode::Linear);
    EXPECT_EQ(rs.fog.end, 250);
    EXPECT_NEAR(rs.ambientLight.g, 0x44 / 255.0f, 1e-6);
    EXPECT_EQ(rs.sun().light, &sun);
}

TEST(Layers, namedLayersAndMasks) {
    EXPECT_EQ(vt::layers::name(0), "Default");
    EXPECT_EQ(vt::layers::name(5), "UI");
    EXPECT_EQ(vt::layers::name(8), "MapMarker");
    EXPECT_EQ(vt::layers::name(3), "");
    EXPECT_EQ(vt::layers::name(40), "");
    EXPECT_EQ(vt::layers::fromName("MapMarker"), vt::layers::MapMarker);
    // Names may contain spaces, and the lookup gives the layer's index; an unknown name gives -1.
    EXPECT_EQ(vt::layers::fromName("Ignore Raycast"), 2);
    EXPECT_EQ(vt::layers::fromName(""), -1);
    EXPECT_EQ(vt::layers::fromName("Minimap"), -1);

    auto mask = vt::LayerMask::everything().without(vt::layers::MapMarker);
    EXPECT_FALSE(mask.contains(8));
    EXPECT_TRUE(mask.contains(0));
    // A mask has 32 bits, so 31 is the highest layer. 32 and -1 must be answered with false before
    // any shift, since shifting a 32-bit value by those amounts is undefined in C++.
    EXPECT_TRUE(mask.contains(31));
    EXPECT_FALSE(mask.contains(32));
    EXPECT_FALSE(mask.contains(-1));
    // Each layer is one bit: layer 0 gives 0x1 and layer 8 gives 0x100, together 0x101.
    EXPECT_EQ(vt::LayerMask::of({0, 8}).bits, 0x101u);
    EXPECT_EQ(vt::LayerMask::nothing().with(31).bits, 0x80000000u);
}

}  // namespace
