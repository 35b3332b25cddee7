// The mirror camera: placed as the mirror image of the main camera across the plane after each
// render, created switched off beside its manager, drawn into its texture only at the quality
// levels that have reflections.
#include <gtest/gtest.h>

#include <string>

#include "game/weather/PlanerReflactionManager.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderService.hpp"

namespace game::test {
namespace {

// The manager sits on the main camera's own object, and that object hangs under a rig, so the
// tests can tell a sibling mirror from a child. The member order matters: the world comes first,
// then the objects, then their components.
struct MirrorRig {
    vt::World world;
    vt::Object& rig = world.createObject("CameraRig");
    vt::Object& main = world.createObject("MainCamera", &rig);
    vt::Object& plane = world.createObject("WetRoad");
    vt::Camera& mainCamera = main.addComponent<vt::Camera>();
    PlanerReflactionManager& manager = main.addComponent<PlanerReflactionManager>();

    // The links are set before any frame runs. The view angle and far distance are given definite
    // values so that a later test can recognise them in the mirror.
    MirrorRig() {
        mainCamera.fieldOfView = 48;
        mainCamera.farClip = 700;
        manager.m_MainCamera = &mainCamera;
        manager.m_reflactionPlane = &plane;
    }
    void frame() { world.step(1.0 / 60); }
    // Call this only after a frame has run, since it follows the manager's handle without checking
    // it.
    vt::Camera& mirror() { return *manager.m_ReflactionCamera; }
    // Compares addresses with the cameras the render service lists for textures, so the answer
    // describes the latest frame and not whether the mirror exists.
    bool drawnIntoItsTexture() {
        for (const auto& h : world.service<vt::RenderService>().textureCameras())
            if (h.get() == manager.m_ReflactionCamera.get()) return true;
        return false;
    }
};

// The reflection of a point and of a direction across a plane through `o` with unit normal `n`.
vt::Vec3 reflectPoint(vt::Vec3 p, vt::Vec3 o, vt::Vec3 n) { return p - n * (2 * vt::dot(p - o, n)); }
// A direction has no place, so the plane's origin drops out. With n = (0, 1, 0), d = (0, -0.6,
// 0.8) has a dot product of -0.6, and d + 1.2 n gives (0, 0.6, 0.8).
vt::Vec3 reflectDir(vt::Vec3 d, vt::Vec3 n) { return d - n * (2 * vt::dot(d, n)); }

// The tolerance applies to each coordinate separately, and the label tells which case and which
// quantity failed.
void expectNear(vt::Vec3 a, vt::Vec3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// The handle is asserted and not just expected, because the lines after it go through the handle.
// Sharing the rig as parent makes the mirror a sibling of the main camera, so it does not inherit
// that camera's own motion.
TEST(PlanerReflactionManager, makesItsMirrorCameraSwitchedOffBesideItself) {
    MirrorRig r;
    r.frame();
    ASSERT_TRUE(r.manager.m_ReflactionCamera);
    EXPECT_EQ(r.mirror().object().name(), "ReflactionCamera");
    EXPECT_EQ(r.mirror().transform().parent(), &r.rig);
    EXPECT_FALSE(r.mirror().enabled());
    // Off, it is never one of the screen's cameras.
    for (const auto& h : r.world.service<vt::RenderService>().frameCameras()) EXPECT_NE(h.get(), &r.mirror());
}

// The plane stays at the origin, unturned, so mirroring only flips the sign of y. For height 5 and
// pitch 20 the position becomes (3, -5, -7), and a forward y of about -0.34 becomes 0.34 while x
// and z stay the same.
TEST(PlanerReflactionManager, aCameraAtHeightHLookingDownGivesOneAtMinusHLookingUpAtTheSameAngle) {
    struct Case {
        float height, pitch, yaw;
    };
    // The last case looks level, where forward y is 0 on both sides and only the position and the
    // flipped up vector show the mirroring.
    for (const Case c : {Case{5, 20, 0}, Case{1.5f, 8, 90}, Case{30, 60, -135}, Case{2, 0, 45}}) {
        MirrorRig r;
        r.main.transform().setPosition({3, c.height, -7});
        r.main.transform().setRotation(vt::Quat::euler(c.pitch, c.yaw, 0));
        r.frame();
        const vt::Transform& m = r.mirror().transform();
        expectNear(m.position(), {3, -c.height, -7}, 1e-4f, "position");
        const vt::Vec3 f = m.forward();
        const vt::Vec3 mainF = r.main.transform().forward();
        EXPECT_NEAR(f.y, -mainF.y, 1e-4f) << "looks up as steeply as the main camera looks down";
        EXPECT_NEAR(f.x, mainF.x, 1e-4f);
        EXPECT_NEAR(f.z, mainF.z, 1e-4f);
        EXPECT_NEAR(m.up().y, -r.main.transform().up().y, 1e-4f) << "upside down, as a mirror shows it";
    }
}

// The expected pose comes from the two helpers above, independent of how the manager works it out.
// In the wall case the eye at z = 5 lies 15 in front of the plane at z = 20, so its image must be
// at z = 35. Turning a floor about its own normal must change nothing, which the turned floor
// covers.
TEST(PlanerReflactionManager, mirrorsAcrossAPlaneWhereverItLiesAndHoweverItTurns) {
    struct Case {
        std::string name;
        vt::Vec3 planeAt, planeEuler, eye, eyeEuler;
    };
    for (const Case& c : {Case{"raisedFloor", {0, 0.3f, 0}, {0, 0, 0}, {10, 4, 2}, {15, 30, 0}},
                          Case{"turnedFloor", {5, 1, 5}, {0, 70, 0}, {-3, 6, 9}, {25, -40, 0}},
                          Case{"slopedFloor", {0, 0, 0}, {12, 0, -8}, {2, 7, -12}, {30, 10, 0}},
                          Case{"wall", {0, 0, 20}, {90, 0, 0}, {1, 2, 5}, {0, 5, 0}},
                          Case{"rolledCamera", {0, -2, 0}, {0, 0, 0}, {4, 3, 4}, {10, 200, 25}}}) {
        MirrorRig r;
        r.plane.transform().setPosition(c.planeAt);
        r.plane.transform().setRotation(vt::Quat::euler(c.planeEuler));
        r.main.transform().setPosition(c.eye);
        r.main.transform().setRotation(vt::Quat::euler(c.eyeEuler));
        r.frame();
        // The normal is the plane's up vector after its rotation, not the world's up; the slope
        // and the wall depend on this.
        const vt::Vec3 n = r.plane.transform().up();
        const vt::Transform& eye = r.main.transform();
        const vt::Transform& m = r.mirror().transform();
        // Positions get a wider tolerance than directions because float rounding grows with the
        // size of the coordinates. Forward and up are both compared, since forward alone would
        // leave the roll about the view axis unchecked.
        expectNear(m.position(), reflectPoint(eye.position(), c.planeAt, n), 1e-3f, c.name + " position");
        expectNear(m.forward(), reflectDir(eye.forward(), n), 1e-4f, c.name + " forward");
        expectNear(m.up(), reflectDir(eye.up(), n), 1e-4f, c.name + " up");
    }
}

// The distance to the plane is zero here, so the reflection subtracts nothing. The second point
// lies far from the plane's origin, which shows that only the distance along the normal counts.
TEST(PlanerReflactionManager, aCameraInThePlaneKeepsItsPosition) {
    for (vt::Vec3 at : {vt::Vec3{0, 0, 0}, vt::Vec3{12, 0, -30}}) {
        MirrorRig r;
        r.main.transform().setPosition(at);
        r.main.transform().setRotation(vt::Quat::euler(10, 20, 0));
        r.frame();
        expectNear(r.mirror().transform().position(), at, 1e-5f, "in the plane");
    }
}

TEST(PlanerReflactionManager, followsTheMainCameraEveryFrameAndCopiesItsSettings) {
    MirrorRig r;
    r.frame();
    // Both changes come after a finished frame, so they reach the mirror only if pose and settings
    // are taken over again each frame. A copy made once at creation would still show an angle of
    // 48.
    r.main.transform().setPosition({0, 9, 0});
    r.mainCamera.fieldOfView = 70;
    r.frame();
    EXPECT_NEAR(r.mirror().transform().position().y, -9, 1e-4f);
    EXPECT_EQ(r.mirror().fieldOfView, 70.0f);
    EXPECT_EQ(r.mirror().farClip, 700.0f);
    EXPECT_FALSE(r.mirror().enabled()) << "copying the settings does not switch it on";
    EXPECT_EQ(r.mirror().targetTexture, PlanerReflactionManager::kTexture)
        << "the main camera's empty target is not copied over the mirror's";
    ASSERT_TRUE(r.mirror().clipPlane.enabled);
    // What lies below the floor is cut away from the mirror's picture; the scene above is kept.
    const auto& clip = r.mirror().clipPlane;
    // A point is kept when its dot product with the normal plus the offset is positive. One unit
    // below the floor must come out negative and one unit above positive, so a clip plane facing
    // the wrong way fails both lines.
    EXPECT_LT(vt::dot(clip.normal, vt::Vec3{0, -1, 0}) + clip.offset, 0);
    EXPECT_GT(vt::dot(clip.normal, vt::Vec3{0, 1, 0}) + clip.offset, 0);
}

class ReflectionQuality : public ::testing::TestWithParam<int> {};

TEST_P(ReflectionQuality, isDrawnOnlyAtTheLevelsThatHaveReflections) {
    const int level = GetParam();
    MirrorRig r;
    r.world.service<vt::QualitySettings>().setLevel(level);
    r.main.transform().setPosition({0, 4, 0});
    r.frame();
    r.frame();
    // The expectation is read from the quality table, so this test follows the table when a
    // level's scale is changed.
    const bool wanted = vt::QualitySettings::levels()[std::size_t(level)].reflectionScale > 0;
    EXPECT_EQ(r.drawnIntoItsTexture(), wanted) << vt::QualitySettings::levels()[std::size_t(level)].name;
    // Off or on, the mirror keeps its place across the plane.
    EXPECT_NEAR(r.mirror().transform().position().y, -4, 1e-4f);
}

// The upper end of the range is left out, so the levels run from 0 to kCount - 1 and each is a
// valid index into the table.
INSTANTIATE_TEST_SUITE_P(Levels, ReflectionQuality, ::testing::Range(0, vt::QualitySettings::kCount),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// The test over all levels takes its expectations from the table and would accept any change to
// it. These fixed levels pin down what the game depends on.
TEST(PlanerReflactionManager, theLowestQualityHasNoReflectionsButTheRainLevelsDoes) {
    // Rain drops the game to level 1, and the rain level's wet road is what reflects.
    EXPECT_FALSE(vt::QualitySettings::levels()[0].reflectionScale > 0);
    EXPECT_TRUE(vt::QualitySettings::levels()[1].reflectionScale > 0);
    EXPECT_TRUE(vt::QualitySettings::levels()[vt::QualitySettings::kDefaultLevel].reflectionScale > 0);
}

// The first check relies on a fresh world starting at a level with reflections. One frame after
// each switch has to be enough, so the level must be looked at every frame and not only when the
// mirror is made.
TEST(PlanerReflactionManager, switchingQualityDuringPlayTurnsItOffAndOnAgain) {
    MirrorRig r;
    r.frame();
    EXPECT_TRUE(r.drawnIntoItsTexture());
    r.world.service<vt::QualitySettings>().setLevel(0);
    r.frame();
    EXPECT_FALSE(r.drawnIntoItsTexture());
    r.world.service<vt::QualitySettings>().setLevel(1);
    r.frame();
    EXPECT_TRUE(r.drawnIntoItsTexture());
}

// Two frames run after the plane is destroyed, the second with the camera moved, so following the
// camera must cope with a missing plane. Drawing stops, but the mirror camera itself stays alive.
TEST(PlanerReflactionManager, aPlaneThatIsGoneLeavesTheMirrorIdle) {
    MirrorRig r;
    r.frame();
    EXPECT_TRUE(r.drawnIntoItsTexture());
    r.world.destroy(r.plane);
    r.frame();
    r.main.transform().setPosition({0, 3, 0});
    r.frame();
    EXPECT_FALSE(r.drawnIntoItsTexture());
    EXPECT_TRUE(r.manager.m_ReflactionCamera);
}

// The request is turned down with one logged line and the camera is not added to the list, so
// nothing later in the frame has to deal with a missing texture.
TEST(RenderService, aCameraWithoutATargetTextureIsNotDrawnIntoOne) {
    vt::World world;
    auto& cam = world.createObject("Plain").addComponent<vt::Camera>();
    vt::LogCapture log;
    world.service<vt::RenderService>().renderToTexture(cam);
    EXPECT_TRUE(world.service<vt::RenderService>().textureCameras().empty());
    EXPECT_EQ(log.count("no target texture"), 1u);
}

}  // namespace
}  // namespace game::test
