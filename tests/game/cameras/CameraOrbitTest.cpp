// The orbit camera: pitch kept within its limits, yaw free, drags that belong to the UI leave
// it alone, and the wheel zooms by a step that grows with the distance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CameraRig.hpp"
#include "game/cameras/CameraMath.hpp"
#include "game/cameras/CameraOrbit.hpp"

namespace game::test {
namespace {

// Drives an orbit camera through simulated pointer, wheel and key input and compares its pitch,
// yaw, zoom and placement with values worked out in the tests. OrbitRig poses the camera and hands
// over the target before running the first frame, so the component starts from the chosen angles
// and distance. Each later drag or scroll sets the input and steps the world once, after which the
// tests read the result. Drag tests hold the pointer down across frames, because where the press
// began decides who owns the drag.
struct OrbitRig : CameraRig {
    vt::Object& target = world.createObject("Target");
    vt::Object& camera = world.createObject("OrbitCamera");
    // Members initialise in declaration order after the base, so the world exists before the
    // objects and the camera object before its component.
    CameraOrbit& orbit = camera.addComponent<CameraOrbit>();

    explicit OrbitRig(float startPitch = 20, float startYaw = 0, float distance = 10) {
        orbit.distance = distance;
        target.transform().setPosition({5, 0, -3});
        camera.transform().setRotation(vt::Quat::euler(startPitch, startYaw, 0));
        orbit.target = &target;
        frames();  // start, then the first placement
    }
    float cameraPitch() const { return cameras::signedAngle(camera.transform().eulerAngles().x); }
    vt::Vec3 lookPoint() const { return target.transform().position() + vt::Vec3(0, orbit.targetHeight, 0); }
};

// Degrees of pitch that one frame's vertical pointer movement makes: down the screen tilts up.
float pitchStep(const CameraOrbit& o, float mouseY) { return -mouseY * o.ySpeed * 0.02f; }

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
// The limits are whole numbers like the component's own and are cast to float for comparison.
struct PitchCase {
    std::string name;
    float mouseY;  // per frame
    int frames;
    int minLimit, maxLimit;
};

class OrbitPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OrbitPitch, staysWithinTheLimitsWhateverTheDrag) {
    const PitchCase c = GetParam();
    OrbitRig r;
    // The limits change after the first frame has run. The default starting pitch of 20 lies
    // inside both ranges used here, -80 to 80 and 5 to 30, so the expected value starts out legal.
    r.orbit.yMinLimit = c.minLimit;
    r.orbit.yMaxLimit = c.maxLimit;
    float expected = r.orbit.pitch();
    for (int i = 0; i < c.frames; ++i) {
        r.drag(CameraRig::kOnScene, {0, c.mouseY});
        // The model is clamped on each frame, so movement past a limit is dropped and not stored
        // up for later.
        expected = vt::clampv(expected + pitchStep(r.orbit, c.mouseY), float(c.minLimit), float(c.maxLimit));
        ASSERT_GE(r.orbit.pitch(), float(c.minLimit)) << "frame " << i;
        ASSERT_LE(r.orbit.pitch(), float(c.maxLimit)) << "frame " << i;
    }
    EXPECT_NEAR(r.orbit.pitch(), expected, 1e-3f);
    // This reads the angle back from the camera's rotation through Euler angles, hence a looser
    // tolerance than for the stored pitch.
    EXPECT_NEAR(r.cameraPitch(), expected, 0.05f) << "the camera shows the clamped pitch";
    // Looking along its forward, the camera still sees the point above the target.
    const vt::Vec3 toLook = (r.lookPoint() - r.camera.transform().position()).normalized();
    // Both vectors have unit length, so their dot product reaches 1 only when they point the same
    // way.
    EXPECT_NEAR(vt::dot(toLook, r.camera.transform().forward()), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, OrbitPitch,
    ::testing::Values(PitchCase{"longDragDownTheScreenStopsAtTheTop", -3, 120, -80, 80},
                      PitchCase{"longDragUpTheScreenStopsAtTheBottom", 3, 120, -80, 80},
                      PitchCase{"smallDragStaysInside", 0.5f, 4, -80, 80},
                      PitchCase{"oneHugeJumpIsClampedAtOnce", -500, 1, -80, 80},
                      PitchCase{"narrowLimitsFromTheScene", -3, 60, 5, 30},
                      PitchCase{"narrowLimitsTheOtherWay", 3, 60, 5, 30}),
    [](const auto& info) { return info.param.name; });

TEST(CameraOrbit, yawIsNotLimited) {
    OrbitRig r;
    const float start = r.orbit.yaw();
    float sum = 0;
    for (int i = 0; i < 100; ++i) {
        r.drag(CameraRig::kOnScene, {6, 0});
        // Over 100 frames this adds up to 12 times xSpeed, so the check for more than two full
        // turns needs an xSpeed above 60.
        sum += 6 * r.orbit.xSpeed * 0.02f;
    }
    // The stored yaw is compared with the plain running sum, so folding it into one turn would
    // fail here.
    EXPECT_NEAR(r.orbit.yaw(), start + sum, 1e-2f);
    EXPECT_GT(sum, 720.0f);
}

TEST(CameraOrbit, clampAngleWrapsOnceThenClamps) {
    struct Case {
        float angle, min, max;
    };
    for (const Case c : {Case{-400, -80, 80}, Case{-370, -360, 360}, Case{370, -360, 360}, Case{500, -80, 80},
                         Case{45, -80, 80}, Case{-45, -30, 30}, Case{-750, -720, 720}}) {
        // The expected value adds or removes at most one turn before clamping. 500 becomes 140 and
        // then 80, while -400 becomes -40 and stays. -750 becomes only -390, which the wide limits
        // let through, so a loop that wrapped fully would fail.
        float wrapped = c.angle;
        if (wrapped < -360) wrapped += 360;
        if (wrapped > 360) wrapped -= 360;
        EXPECT_FLOAT_EQ(CameraOrbit::ClampAngle(c.angle, c.min, c.max), vt::clampv(wrapped, c.min, c.max)) << c.angle;
    }
}

// A camera placed looking up reads back a pitch near 360; the limits must not read that as
// "far beyond the top" and throw the camera to looking straight down.
TEST(CameraOrbit, keepsTheStartingPitchOfACameraPlacedLookingUpOrDown) {
    for (float pitch : {-10.0f, -45.0f, -79.0f, 10.0f, 60.0f}) {
        // The pose is set before the component's first frame, so this covers how the starting
        // angles are read. A pitch of -10 can come back as 350 and must still count as -10.
        OrbitRig r(pitch, 30);
        r.frames(3);
        EXPECT_NEAR(r.orbit.pitch(), pitch, 1e-3f) << pitch;
        EXPECT_NEAR(r.cameraPitch(), pitch, 0.05f) << pitch;
    }
}

// The button stays down from pressAt to thenAt, so the second frame continues the first drag and
// is not a new press.
struct DragCase {
    std::string name;
    vt::Vec2 pressAt, thenAt;
    bool turnsOnPress, turnsAfter;
};

class OrbitDragOverUi : public ::testing::TestWithParam<DragCase> {};

TEST_P(OrbitDragOverUi, onlyDragsThatBelongToTheSceneTurnTheCamera) {
    const DragCase c = GetParam();
    OrbitRig r;
    const vt::Vec3 pos0 = r.camera.transform().position();
    const float yaw0 = r.orbit.yaw(), pitch0 = r.orbit.pitch();
    r.drag(c.pressAt, {4, 2});
    EXPECT_EQ(r.orbit.yaw() != yaw0, c.turnsOnPress);
    EXPECT_EQ(r.orbit.pitch() != pitch0, c.turnsOnPress);
    // The distance threshold keeps rounding noise from counting as movement.
    EXPECT_EQ(vt::distance(r.camera.transform().position(), pos0) > 1e-4f, c.turnsOnPress);

    const vt::Vec3 pos1 = r.camera.transform().position();
    const float yaw1 = r.orbit.yaw(), zoom1 = r.orbit.wantedZoom();
    // The scroll is queued before the drag steps the world, so both reach the camera in the same
    // frame.
    r.input.addScroll(1);
    r.drag(c.thenAt, {4, 2});
    EXPECT_EQ(r.orbit.yaw() != yaw1, c.turnsAfter);
    EXPECT_EQ(vt::distance(r.camera.transform().position(), pos1) > 1e-4f, c.turnsAfter);
    // A frame the UI keeps is wholly skipped: the wheel does not zoom either.
    EXPECT_EQ(r.orbit.wantedZoom() != zoom1, c.turnsAfter);

    // Letting go ends the old drag's ownership. Without this frame the next drag would still
    // belong to wherever the first press landed.
    r.release();
    const float yaw2 = r.orbit.yaw();
    r.drag(CameraRig::kOnScene, {4, 0});
    EXPECT_NE(r.orbit.yaw(), yaw2) << "a fresh drag on the scene turns it again";
}

INSTANTIATE_TEST_SUITE_P(
    Drags, OrbitDragOverUi,
    ::testing::Values(DragCase{"onTheSceneThroughout", CameraRig::kOnScene, {700, 420}, true, true},
                      DragCase{"fromTheSceneOntoAControlPausesOverIt", CameraRig::kOnScene, CameraRig::kOnPedal,
                               true, false},
                      DragCase{"onAControlThroughout", CameraRig::kOnPedal, {1160, 110}, false, false},
                      DragCase{"fromAControlOffOntoTheSceneStaysTheControls", CameraRig::kOnPedal,
                               CameraRig::kOnScene, false, false}),
    [](const auto& info) { return info.param.name; });

TEST(CameraOrbit, theWheelStepGrowsWithTheDistance) {
    struct Case {
        float distance;
    };
    float firstStep = 0, firstDistance = 0;
    for (const Case c : {Case{2}, Case{4}, Case{16}}) {
        OrbitRig r(20, 0, c.distance);
        const CameraOrbit& orbit = r.orbit;
        const float before = orbit.wantedZoom();
        // A small scroll keeps the step clear of the distance limits, which would cut it short.
        // Scrolling forward lowers the wanted distance, so before minus after is positive.
        r.scroll(0.1f);
        const float step = before - orbit.wantedZoom();
        EXPECT_NEAR(step, 0.1f * float(kFrame) * float(orbit.zoomRate) * c.distance, 1e-4f) << c.distance;
        if (firstStep == 0) {
            firstStep = step;
            firstDistance = c.distance;
        } else {
            // The first case serves as the yardstick: distances 4 and 16 must give steps 2 and 8
            // times the one at distance 2.
            EXPECT_NEAR(step / firstStep, c.distance / firstDistance, 1e-3f);
        }
    }
}

TEST(CameraOrbit, zoomStaysWithinItsDistancesAndTheShownDistanceEases) {
    OrbitRig r;
    for (int i = 0; i < 200; ++i) r.scroll(-1);  // far out
    EXPECT_FLOAT_EQ(r.orbit.wantedZoom(), r.orbit.maxDistance);
    // The shown distance trails the wanted one, so it is only required not to pass the maximum.
    EXPECT_LE(r.orbit.currentZoom(), r.orbit.maxDistance);
    const float shown = r.orbit.currentZoom();
    r.scroll(20);  // one big step in
    EXPECT_FLOAT_EQ(r.orbit.wantedZoom(), r.orbit.minDistance);
    // One frame closes kFrame times zoomDampening of the gap. A dampening of 6, for example, would
    // close a tenth of it.
    const float eased = shown + (r.orbit.minDistance - shown) * float(kFrame) * r.orbit.zoomDampening;
    EXPECT_NEAR(r.orbit.currentZoom(), eased, 1e-3f) << "the shown distance eases, it does not jump";
    EXPECT_NEAR(vt::distance(r.camera.transform().position(), r.lookPoint()), r.orbit.currentZoom(), 1e-3f);
}

TEST(CameraOrbit, swingsBehindTheTargetWhileItIsDriven) {
    OrbitRig r(20, 0);
    // The target turns a quarter circle while the camera stays at yaw 0, which leaves a 90 degree
    // gap to close once a driving key is held.
    r.target.transform().setRotation(vt::Quat::euler(0, 90, 0));
    r.frames();
    EXPECT_NEAR(r.orbit.yaw(), 0, 1e-3f) << "no driving input: the camera stays";
    r.input.setKey("Up", true);
    float last = 0;
    for (int i = 0; i < 240; ++i) {
        r.frames();
        const float yaw = cameras::signedAngle(r.orbit.yaw());
        // Yaw may neither fall back nor overshoot on the way, and after 240 frames, four seconds,
        // it must be within half a degree.
        ASSERT_GE(yaw + 1e-3f, last) << "frame " << i;
        ASSERT_LE(yaw, 90.0f + 1e-3f);
        last = yaw;
    }
    EXPECT_NEAR(last, 90.0f, 0.5f);
}

TEST(CameraOrbit, withoutATargetItLeavesTheCameraAlone) {
    OrbitRig r;
    // The target is removed after the first placement, so the camera has a real pose to keep. The
    // positions are compared exactly.
    r.orbit.target = nullptr;
    const vt::Vec3 p = r.camera.transform().position();
    r.drag(CameraRig::kOnScene, {10, 10});
    r.scroll(1);
    EXPECT_EQ(r.camera.transform().position(), p);
}

}  // namespace
}  // namespace game::test
