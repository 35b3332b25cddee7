// Which behaviours get which hook, for every kind of body on either side and triggers or solids.
#include <gtest/gtest.h>

#include "PhysicsFixture.hpp"

using namespace vt;
using namespace vt::test;

namespace {

// One box of a pairing: how its body moves, and whether it is a trigger or a solid.
struct Side {
    BodyKind kind;
    bool trigger;
};

// Labels a pairing in failure messages, which would otherwise not say which of the combinations
// failed.
std::string describe(Side mover, Side target) {
    auto s = [](Side x) { return std::string(name(x.kind)) + (x.trigger ? " trigger" : " solid"); };
    return s(mover) + " moving into " + s(target);
}

}  // namespace

// Three kinds times two, on both sides, gives 36 pairings, each in a fresh world.
TEST(EventTable, everyPairingOfBodyKindsAndTriggersGivesTheHooksThePhysicsRulesPromise) {
    const BodyKind kinds[] = {BodyKind::Static, BodyKind::Kinematic, BodyKind::Dynamic};
    for (BodyKind mk : kinds)
        for (bool mt : {false, true})
            for (BodyKind tk : kinds)
                for (bool tt : {false, true}) {
                    const Side mover{mk, mt}, target{tk, tt};
                    World w;
                    Object& a = makeBox(w, "A", {0, 0, 0}, tk, tt);
                    Object& b = makeBox(w, "B", {-3, 0, 0}, mk, mt);
                    auto& la = a.addComponent<HookLog>();
                    auto& lb = b.addComponent<HookLog>();
                    // Both ways of moving cover 0.1 a step, since 5 m/s * 0.02 s = 0.1, so all
                    // movers arrive at the same time.
                    if (mk == BodyKind::Dynamic) b.getComponent<Rigidbody>()->setVelocity({5, 0, 0});
                    else b.addComponent<Mover>().step = {0.1f, 0, 0};
                    // 30 steps cover the 3 units to the target's centre. Boxes that pass through
                    // still overlap at the end, so no exit is due.
                    steps(w, 30);

                    // Triggers need a body on at least one side (a kinematic one counts); contacts
                    // need two solids and a dynamic body.
                    const bool trig = (mt || tt) && (mk != BodyKind::Static || tk != BodyKind::Static);
                    const bool hit = !mt && !tt && (mk == BodyKind::Dynamic || tk == BodyKind::Dynamic);
                    const std::string what = describe(mover, target);
                    // An exact count of 1 also catches an enter repeated on each step of overlap.
                    // A kinematic solid moving into a static trigger gives one enter on both sides
                    // and no hit.
                    EXPECT_EQ(la.count("enter B"), trig ? 1 : 0) << what;
                    EXPECT_EQ(lb.count("enter A"), trig ? 1 : 0) << what;
                    EXPECT_EQ(la.count("hit B"), hit ? 1 : 0) << what;
                    EXPECT_EQ(lb.count("hit A"), hit ? 1 : 0) << what;
                    EXPECT_EQ(la.count("exit"), 0) << what;
                    EXPECT_EQ(lb.count("exit"), 0) << what;
                }
}
