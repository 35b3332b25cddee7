// Poses: y up, z forward, x right; Euler angles apply z, then x, then y.
#include <gtest/gtest.h>

#include "platform/core/World.hpp"

namespace {

// Compares by component with an absolute tolerance, since the rotations go through float
// trigonometry.
void expectNear(vt::Vec3 a, vt::Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct EulerCase {
    vt::Vec3 euler;
    vt::Vec3 forward;  // where local +z ends up
    vt::Vec3 up;
};

class EulerAxes : public ::testing::TestWithParam<EulerCase> {};

// Checks two axes, which is enough to fix a rotation. The way back is compared by angle and not by
// Euler numbers, because several triples can describe one rotation, as happens at a pitch of 90.
TEST_P(EulerAxes, rotateTheAxesAsAuthored) {
    vt::Quat q = vt::Quat::euler(GetParam().euler);
    expectNear(q * vt::Vec3::forward(), GetParam().forward);
    expectNear(q * vt::Vec3::up(), GetParam().up);
    vt::Quat back = vt::Quat::euler(q.eulerAngles());
    EXPECT_LT(vt::Quat::angle(q, back), 0.1f) << "eulerAngles() is the inverse of euler()";
}

// In the fourth case pitch takes forward to -y, which the yaw leaves alone, while up goes to +z
// and then to +x. In the last, forward x is cos 30 * sin 45 = 0.612372, with no trace of the roll
// of 60.
INSTANTIATE_TEST_SUITE_P(Cases, EulerAxes,
                         ::testing::Values(EulerCase{{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
                                           EulerCase{{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
                                           EulerCase{{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll left
                                           // z first, then x, then y: roll does not move forward.
                                           EulerCase{{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
                                           EulerCase{{30, 45, 60}, {0.612372f, -0.5f, 0.612372f},
                                                     {-0.435596f, 0.433013f, 0.789149f}}));

TEST(Transform, reparentingKeepsWorldPoseOrLocalPose) {
    vt::World world;
    vt::Object& parent = world.createObject("P");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(vt::Quat::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    vt::Object& child = world.createObject("C");
    child.transform().setPosition({0, 0, 5});

    // With true the world pose is kept, so the local values must absorb the parent's offset, turn
    // and scale: a world scale of 1 under a parent of 2.
    child.transform().setParent(&parent, true);
    expectNear(child.transform().position(), {0, 0, 5});
    expectNear(child.transform().lossyScale(), {1, 1, 1});

    child.transform().setParent(nullptr, true);
    child.transform().setLocalPosition({1, 0, 0});
    // With false the local pose is kept and the world pose moves: {1, 0, 0} doubles to {2, 0, 0},
    // the yaw of 90 turns it to {0, 0, -2}, and the parent's position adds 10 on x.
    child.transform().setParent(&parent, false);
    expectNear(child.transform().localPosition(), {1, 0, 0});
    expectNear(child.transform().position(), {10, 0, -2});  // scaled by 2, turned right
}

TEST(Transform, rotateAboutOwnOrWorldAxesAndLookAt) {
    vt::World world;
    vt::Object& o = world.createObject("O");
    o.transform().setRotation(vt::Quat::euler(0, 0, 90));  // rolled left
    o.transform().rotate({0, 90, 0}, vt::Space::World);
    expectNear(o.transform().forward(), {1, 0, 0});
    // Reset to the same roll, so the two spaces are compared from one starting pose.
    o.transform().setRotation(vt::Quat::euler(0, 0, 90));
    o.transform().rotate({0, 90, 0}, vt::Space::Self);  // about its own up, which points -x
    expectNear(o.transform().forward(), {0, 1, 0});

    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt({0, 10, 10});
    expectNear(o.transform().forward(), vt::Vec3{0, 1, 1}.normalized());
    // The direction alone leaves roll open; this rules out an upside-down result and shows that
    // the earlier roll is gone.
    EXPECT_GT(o.transform().up().y, 0.0f);
}

TEST(Transform, poseVersionChangesWhenAParentMoves) {
    vt::World world;
    vt::Object& p = world.createObject("P");
    vt::Object& c = world.createObject("C", &p);
    auto v = c.transform().poseVersion();
    p.transform().setPosition({1, 0, 0});
    // The child's own local pose was not touched, so anything that caches by version depends on
    // this change coming down from the parent.
    EXPECT_NE(c.transform().poseVersion(), v);
    expectNear(c.transform().position(), {1, 0, 0});
}

}  // namespace
