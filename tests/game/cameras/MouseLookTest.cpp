// The look-around camera: turns only under a drag that belongs to the scene, pitch within its
// limits, yaw free, and physics kept from turning it.
#include <gtest/gtest.h>

#include <string>

#include "CameraRig.hpp"
#include "game/cameras/CameraMath.hpp"
#include "game/cameras/MouseLook2.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game::test {
namespace {

// A camera rig whose world holds one object with a MouseLook2 on it. Members are set up in
// declaration order, so the world of the base exists before the head, and the head before the
// component.
struct LookRig : CameraRig {
    vt::Object& head = world.createObject("Head");
    MouseLook2& look = head.addComponent<MouseLook2>();

    // The axes are chosen before the first frames run, so the component already starts with them.
    explicit LookRig(MouseLook2::RotationAxes axes = MouseLook2::RotationAxes::MouseXAndY) {
        look.axes = axes;
        frames();
    }
    vt::Vec3 euler() const { return head.transform().localEulerAngles(); }
    // A positive turn about x looks down, so the sign is flipped to match look.pitch(): for a
    // pitch of 25 the signed x angle has to be -25.
    float pitchShown() const { return -cameras::signedAngle(euler().x); }
    float yaw() const { return cameras::signedAngle(euler().y); }
};

struct LookPitchCase {
    std::string name;
    float mouseY;
    int frames;
    float minimum, maximum;
};

class LookPitch : public ::testing::TestWithParam<LookPitchCase> {};

TEST_P(LookPitch, staysWithinItsLimits) {
    const LookPitchCase c = GetParam();
    // Only the two modes that include pitch are tried, each on a new rig so that the pitch starts
    // again from 0.
    for (auto axes : {MouseLook2::RotationAxes::MouseXAndY, MouseLook2::RotationAxes::MouseY}) {
        LookRig r(axes);
        r.look.minimumY = c.minimum;
        r.look.maximumY = c.maximum;
        float expected = 0;
        for (int i = 0; i < c.frames; ++i) {
            r.drag(CameraRig::kOnScene, {0, c.mouseY});
            // The expected pitch is clamped after each drag, not once at the end, so movement past
            // a limit is not saved up.
            expected = vt::clampv(expected + c.mouseY * r.look.sensitivityY, c.minimum, c.maximum);
            // Checked on each frame, so a pitch that overshoots and then settles back still fails.
            ASSERT_GE(r.look.pitch(), c.minimum);
            ASSERT_LE(r.look.pitch(), c.maximum);
        }
        EXPECT_NEAR(r.look.pitch(), expected, 1e-3f) << int(axes);
        EXPECT_NEAR(r.pitchShown(), expected, 0.05f) << "up the screen looks up";
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, LookPitch,
                         ::testing::Values(LookPitchCase{"upStopsAtTheTop", 4, 40, -60, 60},
                                           LookPitchCase{"downStopsAtTheBottom", -4, 40, -60, 60},
                                           LookPitchCase{"smallStaysInside", 1, 3, -60, 60},
                                           LookPitchCase{"ownLimits", 4, 40, -10, 25}),
                         [](const auto& info) { return info.param.name; });

TEST(MouseLook2, yawIsNotLimited) {
    LookRig r(MouseLook2::RotationAxes::MouseX);
    float sum = 0;
    for (int i = 0; i < 30; ++i) {
        r.drag(CameraRig::kOnScene, {5, 0});
        sum += 5 * r.look.sensitivityX;
    }
    // The drags add up to 150 times the sensitivity, so this holds only above 4.8. It makes sure
    // the yaw went round more than twice and the next check really covers wrapping.
    EXPECT_GT(sum, 720.0f);
    EXPECT_NEAR(cameras::deltaAngle(r.yaw(), cameras::signedAngle(sum)), 0, 0.05f);
    EXPECT_NEAR(r.pitchShown(), 0, 1e-3f) << "the X axis alone never pitches";
}

struct LookDragCase {
    std::string name;
    bool held;
    vt::Vec2 pressAt, thenAt;
    bool turnsOnPress, turnsAfter;
};

class LookDrag : public ::testing::TestWithParam<LookDragCase> {};

// The button stays down between two held steps, so the second step continues the first drag. That
// is why a drag begun on a control still turns nothing once it reaches the scene.
TEST_P(LookDrag, turnsOnlyUnderADragOfTheScene) {
    const LookDragCase c = GetParam();
    LookRig r;
    auto step = [&](vt::Vec2 at) {
        if (c.held) {
            r.drag(at, {3, 2});
        } else {
            r.input.setPointer(at, false);
            // The same movement as in the held case, so a still camera is due to the raised button
            // and not to a still mouse.
            r.input.addMouseDelta(3, 2);
            r.frames();
        }
    };
    const vt::Quat q0 = r.head.transform().rotation();
    step(c.pressAt);
    EXPECT_EQ(vt::Quat::angle(q0, r.head.transform().rotation()) > 1e-3f, c.turnsOnPress);
    // Taken again after the first step: measured from q0, a drag from the scene onto a control
    // would still seem to turn.
    const vt::Quat q1 = r.head.transform().rotation();
    step(c.thenAt);
    EXPECT_EQ(vt::Quat::angle(q1, r.head.transform().rotation()) > 1e-3f, c.turnsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, LookDrag,
    ::testing::Values(LookDragCase{"pointerUpMovesNothing", false, CameraRig::kOnScene, {700, 420}, false, false},
                      LookDragCase{"heldOnTheScene", true, CameraRig::kOnScene, {700, 420}, true, true},
                      LookDragCase{"sceneOntoAControl", true, CameraRig::kOnScene, CameraRig::kOnPedal, true, false},
                      LookDragCase{"onAControl", true, CameraRig::kOnPedal, {1160, 110}, false, false},
                      LookDragCase{"controlOffOntoTheScene", true, CameraRig::kOnPedal, CameraRig::kOnScene, false,
                               false}),
    [](const auto& info) { return info.param.name; });

TEST(MouseLook2, freezesTheRotationOfItsBodyAtStart) {
    CameraRig r;
    vt::Object& head = r.world.createObject("Head");
    auto& body = head.addComponent<vt::Rigidbody>();
    head.addComponent<MouseLook2>();
    // False until a frame has run, which shows that the freeze comes from starting the component
    // and not from adding it.
    EXPECT_FALSE(body.freezeRotation);
    r.frames();
    EXPECT_TRUE(body.freezeRotation);
}

}  // namespace
}  // namespace game::test
