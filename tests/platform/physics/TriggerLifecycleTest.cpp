// Triggers over the life of the objects in them: once per body, exits on leaving, switching off
// and destroying, no hooks for the destroyed, no exit and enter for a kinematic switch.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"
#include "platform/core/TypeDecl.hpp"

using namespace vt;
using namespace vt::test;

namespace {

// The trigger box of size 2 is centred on the origin and spans -1 to 1 on each axis. The cars
// start at some x and drive along +x or stand still.
struct Triggers : ::testing::Test {
    World w;
    Object* trigger = nullptr;
    HookLog* triggerLog = nullptr;

    Triggers() {
        trigger = &makeBox(w, "T", {0, 0, 0}, BodyKind::Static, true, {2, 2, 2});
        triggerLog = &trigger->addComponent<HookLog>();
    }
    // A body of two boxes side by side on child objects, moving along x.
    Object& car(Vec3 at, float speed) {
        Object& root = w.createObject("Car");
        root.transform().setPosition(at);
        for (float dx : {-0.5f, 0.5f}) {
            Object& part = w.createObject("Part", &root);
            part.transform().setLocalPosition({dx, 0, 0});
            part.addComponent<BoxCollider>();
        }
        // The one Rigidbody sits on the root while the colliders sit on the children, so both
        // parts belong to the same body. That is what makes "once per body" worth testing.
        auto& rb = root.addComponent<Rigidbody>();
        rb.useGravity = false;
        rb.setVelocity({speed, 0, 0});
        return root;
    }
};

// Destroys whatever enters its trigger, from inside the hook.
class Crusher : public Behaviour {
    VT_TYPE(Crusher)
public:
    void onTriggerEnter(Collider& other) override {
        // The collider that entered may be on a child. Going through its body destroys the whole
        // car instead of one part; a collider without a body falls back to its own object.
        Rigidbody* rb = other.attachedRigidbody();
        world().destroy(rb ? rb->object() : other.object());
    }
};
void Crusher::declare(TypeDecl<Crusher>&) {}
VT_DEFINE_TYPE(Crusher)

}  // namespace

TEST_F(Triggers, aBodyOfSeveralCollidersEntersAndLeavesOnceAsItPassesThrough) {
    Object& c = car({-4, 0, 0}, 10);
    auto& carLog = c.addComponent<HookLog>();
    steps(w, 100);  // 20 m: through and well past
    // The trigger's log names the child whose collider was reported, while the body's own hooks
    // arrive on the root, where carLog sits.
    EXPECT_EQ(triggerLog->lines, (std::vector<std::string>{"enter Part", "exit Part"}));
    EXPECT_EQ(carLog.lines, (std::vector<std::string>{"enter T", "exit T"}));
}

TEST_F(Triggers, switchingTheBodyOffInsideGivesTheTriggerItsExitAtOnceAndTheBodyNothing) {
    Object& c = car({-4, 0, 0}, 10);
    auto& carLog = c.addComponent<HookLog>();
    // 20 steps of 0.02 s at 10 m/s cover 4 m, which brings the car from x -4 to the middle of the
    // trigger.
    steps(w, 20);
    ASSERT_EQ(triggerLog->count("enter"), 1);
    c.setActive(false);
    w.step(0.0);  // a frame without a physics step still delivers it
    EXPECT_EQ(triggerLog->count("exit"), 1);
    EXPECT_EQ(carLog.count("exit"), 0);
    // Back on while still inside: a fresh enter.
    c.setActive(true);
    steps(w, 1);
    EXPECT_EQ(triggerLog->count("enter"), 2);
}

TEST_F(Triggers, destroyingTheTriggerGivesTheBodyInsideItsExit) {
    Object& c = car({0, 0, 0}, 0);
    auto& carLog = c.addComponent<HookLog>();
    std::vector<std::string> triggerLines;
    // The trigger's HookLog dies with its object, so what it heard is read from this outside list.
    triggerLog->also = &triggerLines;
    steps(w, 2);
    ASSERT_EQ(carLog.count("enter T"), 1);
    w.destroy(*trigger);
    steps(w, 2);
    EXPECT_EQ(carLog.count("exit T"), 1);
    EXPECT_EQ(triggerLines, (std::vector<std::string>{"enter Part"})) << "a destroyed object gets no hooks";
}

TEST_F(Triggers, anObjectDestroyedByAnEnterHookGetsNoHookItselfWhileTheTriggerSeesItGo) {
    trigger->addComponent<Crusher>();
    Object& c = car({-4, 0, 0}, 10);
    std::vector<std::string> carLines;
    c.addComponent<HookLog>().also = &carLines;
    // Left alone, the car would travel 8 m and end past the trigger at x 4, so its own enter and
    // exit would both have been due.
    steps(w, 40);
    // The trigger's hook destroys the car before the car's own enter is delivered, and that
    // pending hook must then be dropped.
    EXPECT_TRUE(carLines.empty());
    EXPECT_EQ(triggerLog->lines, (std::vector<std::string>{"enter Part", "exit Part"}));
    // The trigger is static and has no Rigidbody, so a count of zero means that the car's body has
    // left the simulation too.
    EXPECT_EQ(w.findService<Physics>()->stats().bodies, 0u);
}

TEST_F(Triggers, switchingTheBodyToKinematicAndBackRaisesNoExitOrEnter) {
    Object& c = car({0, 0, 0}, 0);
    steps(w, 2);
    auto& rb = *c.getComponent<Rigidbody>();
    // Both ways of switching are covered: the setter here, and the bare field write below, which
    // physics has to notice by itself.
    rb.setKinematic(true);
    steps(w, 5);
    rb.isKinematic = false;  // a plain write, picked up by the next step
    steps(w, 5);
    EXPECT_EQ(triggerLog->lines, (std::vector<std::string>{"enter Part"}));
}

TEST_F(Triggers, aTriggerMovedByHandOntoASleepingBodyFindsIt) {
    Object& c = car({10, 0, 0}, 0);
    auto& carLog = c.addComponent<HookLog>();
    // A sleeping body is not moving, so the overlap has to be found from the trigger's side.
    c.getComponent<Rigidbody>()->sleep();
    steps(w, 1);
    // Checks the premise: had the body woken in the first step, the test would prove nothing about
    // sleeping ones.
    ASSERT_TRUE(c.getComponent<Rigidbody>()->isSleeping());
    trigger->transform().setPosition({10, 0, 0});
    steps(w, 1);
    EXPECT_EQ(carLog.lines, (std::vector<std::string>{"enter T"}));
    trigger->transform().setPosition({0, 0, 0});
    steps(w, 1);
    EXPECT_EQ(carLog.lines, (std::vector<std::string>{"enter T", "exit T"}));
}

TEST_F(Triggers, aTriggerOnAKinematicBodyReportsTheGroundItTouches) {
    Object& ground = w.createObject("Ground");
    ground.addComponent<PlaneCollider>();
    auto& groundLog = ground.addComponent<HookLog>();
    // The box of size 1 at y 2 has its underside at 1.5, clear of the plane. At y 0.25 the
    // underside is at -0.25 and overlaps it. At x 5 it also stays away from the fixture's own
    // trigger.
    Object& probe = makeBox(w, "Probe", {5, 2, 0}, BodyKind::Kinematic, true);
    auto& probeLog = probe.addComponent<HookLog>();
    steps(w, 2);
    EXPECT_TRUE(probeLog.lines.empty());
    probe.transform().setPosition({5, 0.25f, 0});
    steps(w, 2);
    EXPECT_EQ(probeLog.lines, (std::vector<std::string>{"enter Ground"}));
    // Both sides get the hook although neither is a dynamic body.
    EXPECT_EQ(groundLog.lines, (std::vector<std::string>{"enter Probe"}));
}
