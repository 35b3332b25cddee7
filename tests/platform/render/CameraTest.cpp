// Cameras: copying settings, pointer rays, the main camera, and camera fields in scene files.
#include <gtest/gtest.h>

#include <cmath>

#include "FieldLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"

using vt::Camera;
using vt::Json;
using vt::Quat;
using vt::Vec2;
using vt::Vec3;

namespace {

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, copyFromTakesEverySettingPoseAndLayerButNotTheEnabledFlag) {
    vt::World world;
    vt::Object& mainObj = world.createObject("Main");
    mainObj.transform().setPositionAndRotation({1, 2, 3}, Quat::euler(10, 20, 0));
    mainObj.setLayer(9);
    Camera& src = mainObj.addComponent<Camera>();
    src.fieldOfView = 75;
    src.nearClip = 0.1f;
    src.farClip = 500;
    src.depth = 3;
    src.viewport = {0.25f, 0.1f, 0.5f, 0.8f};
    src.clearFlags = vt::ClearFlags::SolidColor;
    src.clearColor = {0.1f, 0.2f, 0.3f, 1};
    src.cullingMask = vt::LayerMask::of({vt::layers::Default, vt::layers::Vehicle});
    src.orthographic = true;
    src.orthographicSize = 12;
    src.targetTexture = "Monitor";
    // Enabled on the source, so that a copy taking it along by mistake would show below.
    src.clipPlane = {true, {0, 1, 0}, -2};

    vt::Object& parent = world.createObject("Rig");
    // The offset parent tells world pose from local pose. The mirror's local position has to
    // become (6, 2, 3) to stand at (1, 2, 3); copying local values would put it at (-4, 2, 3).
    parent.transform().setPosition({-5, 0, 0});
    vt::Object& mirrorObj = world.createObject("Mirror", &parent);
    Camera& dst = mirrorObj.addComponent<Camera>();
    // Switched off while the source is on, so a copied flag would be seen.
    dst.setEnabled(false);
    dst.copyFrom(src);

    EXPECT_EQ(dst.fieldOfView, 75);
    EXPECT_EQ(dst.nearClip, 0.1f);
    EXPECT_EQ(dst.farClip, 500);
    EXPECT_EQ(dst.depth, 3);
    EXPECT_EQ(dst.viewport, src.viewport);
    EXPECT_EQ(dst.clearFlags, vt::ClearFlags::SolidColor);
    EXPECT_EQ(dst.clearColor, src.clearColor);
    EXPECT_EQ(dst.cullingMask, src.cullingMask);
    EXPECT_TRUE(dst.orthographic);
    EXPECT_EQ(dst.orthographicSize, 12);
    EXPECT_EQ(dst.targetTexture, "Monitor");
    EXPECT_FALSE(dst.clipPlane.enabled) << "a clip plane is the mirror's own, not a setting";
    expectNear(mirrorObj.transform().position(), {1, 2, 3});
    EXPECT_LT(Quat::angle(mirrorObj.transform().rotation(), mainObj.transform().rotation()), 0.01f);
    EXPECT_EQ(mirrorObj.layer(), 9);
    EXPECT_FALSE(dst.enabled()) << "a copy kept off stays off";
    EXPECT_EQ(src.fieldOfView, 75) << "the source is untouched";

    // The checks above cover every declared setting; a setting added to the declaration must be
    // added here too.
    std::vector<std::string> declared;
    for (const vt::FieldInfo& f : Camera::staticType().fields) declared.push_back(f.name);
    // Compares names and order with the declaration, so a new setting fails here until this test
    // deals with it. clipPlane is not declared and therefore not in the list.
    EXPECT_EQ(declared, (std::vector<std::string>{"fieldOfView", "nearClip", "farClip", "depth", "viewport",
                                                  "clearFlags", "clearColor", "cullingMask", "orthographic",
                                                  "orthographicSize", "targetTexture"}));
    src.copyFrom(src);  // copying itself changes nothing
    EXPECT_EQ(src.depth, 3);
}

TEST(Camera, copiesMadeByInstantiateKeepEveryDeclaredSetting) {
    vt::World world;
    vt::Object& o = world.createObject("Cam");
    Camera& c = o.addComponent<Camera>();
    c.fieldOfView = 40;
    c.depth = -2;
    c.cullingMask = vt::LayerMask::of({vt::layers::MapMarker});
    c.viewport = {0.7f, 0.7f, 0.3f, 0.3f};
    // Relies on the declared fields being carried over. The four values checked cover a plain
    // number, a negative depth, a mask and a rectangle.
    Camera* copy = world.instantiate(o).getComponent<Camera>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->fieldOfView, 40);
    EXPECT_EQ(copy->depth, -2);
    EXPECT_EQ(copy->cullingMask, c.cullingMask);
    EXPECT_EQ(copy->viewport, c.viewport);
}

struct RayFixture : ::testing::Test {
    vt::World world;
    vt::Object& obj = world.createObject("Cam");
    Camera& cam = obj.addComponent<Camera>();
};

TEST_F(RayFixture, theCentrePixelLooksAlongTheViewAndCornersSpanTheFieldOfView) {
    // A yaw of 90 degrees turns the default +z view to +x, so a mistake in applying the rotation
    // cannot hide behind the identity.
    obj.transform().setPositionAndRotation({0, 5, -10}, Quat::euler(0, 90, 0));  // looking along +x
    cam.fieldOfView = 60;
    const int w = 1600, h = 900;
    vt::Ray centre = cam.screenPointToRay({800, 450}, w, h);
    expectNear(centre.direction, {1, 0, 0});
    // A ray starts on the near plane, not at the camera's own position.
    expectNear(centre.origin, Vec3{0, 5, -10} + Vec3{1, 0, 0} * cam.nearClip);

    // Top middle: half the vertical field of view above the view axis.
    vt::Ray top = cam.screenPointToRay({800, 900}, w, h);
    // Pixel y grows upwards: 900 is the top edge, and its ray rises by half of the 60 degrees.
    EXPECT_NEAR(std::atan2(top.direction.y, top.direction.x) * vt::kRad2Deg, 30.0f, 1e-3);
    // Right middle: the horizontal half-angle follows from the aspect ratio (x right is -z here).
    vt::Ray right = cam.screenPointToRay({1600, 450}, w, h);
    // The field of view is vertical, so width is applied to the tangent and not to the angle:
    // 0.577 x 16 / 9 = 1.026, which gives about 45.7 degrees and not 53.3.
    const float expected = std::atan(std::tan(30.0f * vt::kDeg2Rad) * 16.0f / 9.0f) * vt::kRad2Deg;
    EXPECT_NEAR(std::atan2(-right.direction.z, right.direction.x) * vt::kRad2Deg, expected, 1e-3);
    EXPECT_NEAR(right.direction.length(), 1.0f, 1e-5);
}

TEST_F(RayFixture, aRayThroughAPointsScreenPositionPassesThroughThePoint) {
    // Turned about all three axes, so that a swapped axis or sign cannot cancel out.
    obj.transform().setPositionAndRotation({3, 8, -4}, Quat::euler(35, -20, 5));
    cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half of the screen
    // A round trip from world to screen and back, for both projections, since each has its own way
    // of building the ray.
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{5, 1, 10}, Vec3{-3, 2, 6}, Vec3{2, -1, 3}}) {
            Vec3 s = cam.worldToScreenPoint(p, 1280, 720);
            ASSERT_GT(s.z, 0) << "the point is in front";
            vt::Ray r = cam.screenPointToRay({s.x, s.y}, 1280, 720);
            const Vec3 toP = p - r.origin;
            // Takes away the part of toP that lies along the ray; what remains is the point's
            // distance from the ray. This needs a direction of unit length.
            const Vec3 off = toP - r.direction * vt::dot(toP, r.direction);
            EXPECT_LT(off.length(), 1e-3f) << "ortho " << ortho << " point " << p.x << "," << p.y << "," << p.z;
        }
    }
}

TEST_F(RayFixture, theViewportRectMovesTheCentreAndOrthographicRaysAreParallel) {
    cam.viewport = {0.5f, 0.5f, 0.5f, 0.5f};  // top-right quarter
    // The viewport covers x 640 to 1280 and y 360 to 720, so its centre is at pixel (960, 540),
    // where the ray goes straight ahead.
    expectNear(cam.screenPointToRay({960, 540}, 1280, 720).direction, {0, 0, 1});
    // The aspect is that of the viewport's 640 by 360 pixels; halving both sides leaves 16:9 as it
    // was.
    EXPECT_NEAR(cam.aspect(1280, 720), 16.0f / 9.0f, 1e-5);

    // Back to the full screen, so that the corners below are those of the whole picture.
    cam.viewport = {};
    cam.orthographic = true;
    cam.orthographicSize = 10;
    vt::Ray a = cam.screenPointToRay({0, 0}, 1000, 500);
    vt::Ray b = cam.screenPointToRay({1000, 500}, 1000, 500);
    expectNear(a.direction, {0, 0, 1});
    expectNear(b.direction, {0, 0, 1});
    expectNear(b.origin - a.origin, {40, 20, 0});  // height 2 x size, width x aspect 2
}

TEST_F(RayFixture, anEmptyScreenGivesARayAlongTheViewAndOneLogLine) {
    obj.transform().setPosition({1, 1, 1});
    vt::LogCapture log;
    // A width of 0 has no aspect ratio to work with. The fallback starts at the camera's position
    // and not on the near plane.
    vt::Ray r = cam.screenPointToRay({10, 10}, 0, 720);
    expectNear(r.origin, {1, 1, 1});
    expectNear(r.direction, {0, 0, 1});
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(Camera, mainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    vt::World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    // The three cameras made first each fail one condition: no tag, an inactive object, a disabled
    // camera. None of them may be chosen.
    vt::Object& untagged = world.createObject("Untagged");
    untagged.addComponent<Camera>();
    vt::Object& off = world.createObject("Off");
    off.setTag("MainCamera");
    off.addComponent<Camera>();
    off.setActive(false);
    vt::Object& disabled = world.createObject("Disabled");
    disabled.setTag("MainCamera");
    disabled.addComponent<Camera>().setEnabled(false);
    EXPECT_EQ(Camera::main(world), nullptr);

    vt::Object& a = world.createObject("A");
    a.setTag("MainCamera");
    Camera& ca = a.addComponent<Camera>();
    vt::Object& b = world.createObject("B");
    b.setTag("MainCamera");
    Camera& cb = b.addComponent<Camera>();
    EXPECT_EQ(Camera::main(world), &ca);
    EXPECT_EQ(Camera::main(), &ca) << "of the current world";
    // With A inactive, the next match in scene order takes over.
    a.setActive(false);
    EXPECT_EQ(Camera::main(world), &cb);
    off.setActive(true);
    // Off was created before A and B, so it comes first once it is active, even though B was the
    // main camera a moment ago.
    EXPECT_EQ(Camera::main(world), off.getComponent<Camera>()) << "scene order decides";
}

TEST(CameraFields, sceneFilesWriteClearFlagsMasksAndViewportsReadably) {
    vt::World world;
    vt::test::FieldLoader loader(world);
    Camera& c = world.createObject("Cam").addComponent<Camera>();
    EXPECT_TRUE(loader.load(c, "clearFlags", "SolidColor"));
    EXPECT_EQ(c.clearFlags, vt::ClearFlags::SolidColor);
    // The lower-case spelling is accepted for ClearFlags::Depth as well.
    EXPECT_TRUE(loader.load(c, "clearFlags", "depth"));
    EXPECT_EQ(c.clearFlags, vt::ClearFlags::Depth);
    EXPECT_TRUE(loader.load(c, "viewport", Json::array({0.75, 0.75, 0.25, 0.25})));
    EXPECT_EQ(c.viewport, (vt::ViewportRect{0.75f, 0.75f, 0.25f, 0.25f}));

    // Inside an array a number is a layer index, so 12 sets bit 12. A bare number is the mask
    // itself: 257 sets bits 0 and 8, and -1 sets all 32.
    const std::pair<Json, std::uint32_t> masks[] = {
        {Json::array({"MapMarker"}), 1u << 8},
        {Json::array({"Default", "UI", 12}), (1u << 0) | (1u << 5) | (1u << 12)},
        {"Everything", 0xffffffffu},
        {"Nothing", 0u},
        {-1, 0xffffffffu},
        {257, 257u},
    };
    for (const auto& [j, bits] : masks) {
        EXPECT_TRUE(loader.load(c, "cullingMask", j)) << j.dump();
        EXPECT_EQ(c.cullingMask.bits, bits) << j.dump();
    }
    // In turn: a layer name that does not exist, an index past the last bit 31, a bare word other
    // than "Everything" or "Nothing", and a value of the wrong type.
    const Json bad[] = {Json::array({"Minimap"}), Json::array({32}), Json("Some"), Json(true)};
    for (const Json& j : bad) EXPECT_FALSE(loader.load(c, "cullingMask", j)) << j.dump();
    EXPECT_FALSE(loader.load(c, "clearFlags", "Sky"));
    // A rectangle with a negative width is refused, and so is one with three numbers in place of
    // four.
    EXPECT_FALSE(loader.load(c, "viewport", Json::array({0, 0, -1, 1})));
    EXPECT_FALSE(loader.load(c, "viewport", Json::array({0, 0, 1})));
}

}  // namespace
