// Bodies: forces, kinematic switches, hand-made moves, contacts with their relative velocity.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.hpp"
#include "platform/core/Log.hpp"

using namespace vt;
using namespace vt::test;

namespace {

// A solid dynamic box for tests that control the motion themselves; those that need a fall turn
// gravity on. The world owns the object, so the reference is good while the world lives.
Rigidbody& floatingBody(World& w, const std::string& nm, Vec3 at, float mass = 1) {
    Object& o = makeBox(w, nm, at, BodyKind::Dynamic, false);
    auto& rb = *o.getComponent<Rigidbody>();
    rb.setMass(mass);
    return rb;
}

// Has a collider but no Rigidbody, so a contact with it carries an empty rigidbody.
Object& ground(World& w) {
    Object& g = w.createObject("Ground");
    g.addComponent<PlaneCollider>();
    return g;
}

}  // namespace

TEST(Body, forceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        Space space;
        float mass;
        Vec3 push;
        Vec3 expected;  // velocity after one step
    };
    // Impulse divides by mass (4 / 2 = 2) and VelocityChange ignores it. Force and Acceleration
    // are also scaled by the step of 0.02 s, with Force alone divided by mass.
    const Case cases[] = {
        {ForceMode::Impulse, Space::World, 2, {4, 0, 0}, {2, 0, 0}},
        {ForceMode::VelocityChange, Space::World, 5, {3, 0, 0}, {3, 0, 0}},
        {ForceMode::Force, Space::World, 2, {100, 0, 0}, {1, 0, 0}},       // 100 / 2 * 0.02
        {ForceMode::Acceleration, Space::World, 7, {50, 0, 0}, {1, 0, 0}},  // 50 * 0.02
        {ForceMode::VelocityChange, Space::Self, 1, {0, 0, 2}, {2, 0, 0}},  // turned to face +x
    };
    for (const Case& c : cases) {
        World w;
        Rigidbody& rb = floatingBody(w, "B", {0, 0, 0}, c.mass);
        // Turned in all the cases, so the world-space ones also show that the body's rotation is
        // ignored, while the Self push along z comes out along x.
        rb.transform().setRotation(Quat::euler(0, 90, 0));
        rb.addForce(c.push, c.mode, c.space);
        steps(w, 1);
        Vec3 v = rb.velocity();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4) << int(c.mode);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4) << int(c.mode);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4) << int(c.mode);
    }
}

TEST(Body, freezeRotationKeepsTorqueFromTurningTheBody) {
    World w;
    Rigidbody& rb = floatingBody(w, "B", {0, 0, 0});
    rb.setFreezeRotation(true);
    rb.addTorque({0, 10, 0}, ForceMode::Impulse);
    steps(w, 5);
    EXPECT_EQ(rb.angularVelocity(), Vec3{});
    EXPECT_NEAR(Quat::angle(rb.rotation(), Quat{}), 0, 1e-4);
    // The same impulse now has to spin the body, which shows that the zero above came from the
    // freeze and not from a push too weak to matter.
    rb.setFreezeRotation(false);
    rb.addTorque({0, 10, 0}, ForceMode::Impulse);
    steps(w, 5);
    EXPECT_GT(rb.angularVelocity().y, 1.0f);
}

TEST(Body, aKinematicSwitchFreezesAMovingBodyWhereItIs) {
    World w;
    Rigidbody& rb = floatingBody(w, "B", {0, 0, 0});
    rb.setUseGravity(true);
    rb.setVelocity({10, 0, 0});
    // 10 m/s for 10 steps of 0.02 s is 2 m, hence the check for more than 1.9.
    steps(w, 10);
    rb.setKinematic(true);
    const Vec3 at = rb.transform().position();
    EXPECT_GT(at.x, 1.9f);
    // Half a second more would carry a moving body 5 m further; the exact compare allows no drift
    // at all.
    steps(w, 25);
    EXPECT_EQ(rb.transform().position(), at);
    EXPECT_EQ(rb.velocity(), Vec3{});
    // And back: it starts from rest there.
    rb.setKinematic(false);
    // Gravity is still on, so y drops in the first step. x stays put because the old 10 m/s is not
    // restored; it would have added 0.2.
    steps(w, 1);
    EXPECT_NEAR(rb.transform().position().x, at.x, 1e-5);
    EXPECT_LT(rb.transform().position().y, at.y);
}

TEST(Body, movingTheTransformByHandMovesTheBodyAndKeepsItsVelocity) {
    World w;
    Rigidbody& rb = floatingBody(w, "B", {0, 0, 0});
    rb.setVelocity({1, 0, 0});
    steps(w, 1);
    rb.transform().setPosition({100, 5, 0});
    // The step picks up the new position and then integrates from there: 100 + 1 * 0.02 = 100.02.
    // A body that ignored the move would be back near 0.
    steps(w, 1);
    EXPECT_NEAR(rb.transform().position().x, 100.02f, 1e-4);
    EXPECT_NEAR(rb.transform().position().y, 5.0f, 1e-5);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5);
}

TEST(Body, aKinematicBodyFollowsItsTransformAndPushesWhatIsInTheWay) {
    World w;
    Object& pusher = makeBox(w, "Pusher", {-2, 0, 0}, BodyKind::Kinematic, false);
    pusher.addComponent<Mover>().step = {0.1f, 0, 0};
    Rigidbody& box = floatingBody(w, "Box", {0, 0, 0});
    // 40 steps of 0.1 take the pusher from -2 to 2, through the spot where the box started. That
    // pace equals 5 m/s, which the pushed box has to pick up in good part.
    steps(w, 40);
    EXPECT_GT(pusher.transform().position().x, 1.9f);
    EXPECT_GT(box.transform().position().x, pusher.transform().position().x + 0.9f) << "pushed ahead, not passed";
    EXPECT_GT(box.velocity().x, 3.0f);
}

TEST(Body, collisionEnterCarriesTheRelativeVelocityOfAKnownImpact) {
    World w;
    Rigidbody& a = floatingBody(w, "A", {-1.2f, 0, 0});
    Rigidbody& b = floatingBody(w, "B", {1.2f, 0, 0});
    auto& la = a.object().addComponent<HookLog>();
    auto& lb = b.object().addComponent<HookLog>();
    // The velocity is the other body's minus this one's, from before the impact: -5 - 10 = -15 for
    // A and 15 for B.
    a.setVelocity({10, 0, 0});
    b.setVelocity({-5, 0, 0});
    // The gap of 1.4 between the boxes closes at 15 m/s in about five steps, so the rest would
    // expose a repeated enter.
    steps(w, 20);
    ASSERT_EQ(la.collisions.size(), 1u);
    ASSERT_EQ(lb.collisions.size(), 1u);
    const Collision& ca = la.collisions[0];
    EXPECT_NEAR(ca.relativeVelocity.x, -15.0f, 1e-3);
    EXPECT_NEAR(ca.relativeVelocity.y, 0.0f, 1e-3);
    EXPECT_NEAR(lb.collisions[0].relativeVelocity.x, 15.0f, 1e-3);
    EXPECT_EQ(ca.otherObject(), &b.object());
    EXPECT_EQ(ca.rigidbody.get(), &b);
    EXPECT_LT(ca.normal.x, -0.9f) << "points from the other body towards this one";
}

TEST(Body, aDroppedBallHitsTheGroundAtTheSpeedOfItsFall) {
    World w;
    ground(w);
    Object& ball = w.createObject("Ball");
    // The centre falls from 5.5 to the radius of 0.5, so the drop is 5 m and the speed about 9.9
    // m/s. One step of gravity adds 0.196, which the tolerance of 0.25 covers. The sign is
    // positive because the ball's downward velocity is subtracted from a ground at rest.
    ball.transform().setPosition({0, 5.5f, 0});
    ball.addComponent<SphereCollider>().radius = 0.5f;
    ball.addComponent<Rigidbody>();
    auto& log = ball.addComponent<HookLog>();
    steps(w, 100);
    ASSERT_EQ(log.collisions.size(), 1u);
    const float expected = std::sqrt(2 * 9.81f * 5.0f);
    EXPECT_NEAR(log.collisions[0].relativeVelocity.y, expected, 0.25f);  // within one step of gravity
    EXPECT_EQ(log.collisions[0].otherObject()->name(), "Ground");
    EXPECT_FALSE(log.collisions[0].rigidbody);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST(Body, aBodyAtRestFallsAsleepAndWakesWhenPushed) {
    World w;
    ground(w);
    Rigidbody& box = floatingBody(w, "Box", {0, 0.5f, 0});
    box.setUseGravity(true);
    steps(w, 200);
    EXPECT_TRUE(box.isSleeping());
    box.addForce({0, 5, 0}, ForceMode::VelocityChange);
    // Checked before the next step: the push itself wakes the body.
    EXPECT_FALSE(box.isSleeping());
    steps(w, 5);
    EXPECT_GT(box.transform().position().y, 0.6f);
}

TEST(Body, collidersOnChildObjectsArePartsOfTheBodyAbove) {
    World w;
    ground(w);
    Object& root = w.createObject("Root");
    root.transform().setPosition({0, 3, 0});
    Object& leg = w.createObject("Leg", &root);
    // The leg's centre is 1 below the root and its box reaches 0.5 further, so the root should
    // settle at 1.5.
    leg.transform().setLocalPosition({0, -1, 0});
    leg.addComponent<BoxCollider>();
    // Added after the leg's collider, so the body has to take in a collider that already exists
    // below it.
    root.addComponent<Rigidbody>();
    steps(w, 150);
    // Rests on the leg: the root stays a leg's length above the ground.
    EXPECT_NEAR(root.transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(leg.getComponent<BoxCollider>()->attachedRigidbody(), root.getComponent<Rigidbody>());
}

TEST(Body, aColliderWithANonsenseSizeIsLeftOutWithOneLogLine) {
    World w;
    LogCapture log;
    Object& o = w.createObject("Flat");
    o.addComponent<BoxCollider>().size = {1, 0, 1};
    Object& n = w.createObject("NaN");
    n.addComponent<SphereCollider>().radius = std::nanf("");
    steps(w, 3);
    // One line for each of the two colliders, even though three steps ran.
    EXPECT_EQ(log.count("left out of physics"), 2u);
    RaycastHit hit;
    // The ray goes down through the origin, where both objects sit, so a collider that had slipped
    // in could be hit.
    EXPECT_FALSE(w.service<Physics>().raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
}
