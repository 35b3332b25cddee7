// The frame order and the lifecycle hooks, as the behaviours rely on them.
#include <gtest/gtest.h>

#include "Recorder.hpp"
#include "platform/core/World.hpp"

using vt::test::EarlyRecorder;
using vt::test::journal;
using vt::test::Recorder;

namespace {

// These tests step a World by hand and compare the hooks that ran, and their order, with an exact
// list. Recorder components and, further down, small services write one line per hook into the
// shared journal. Because the journal outlives any one test, it is cleared before use, and the
// fixture's take() drains it so that each expectation covers only what happened since the last
// one. The later suites check overlapping and nested destruction, lookups, messages, service
// order, fixed step counts, scaled time and the random sequence.
struct FrameOrder : ::testing::Test {
    vt::World world;
    FrameOrder() { journal().clear(); }

    // On an active object awake and onEnable run inside addComponent, before the label is set.
    // Tests that check those two lines therefore add the recorder to an unbuilt or inactive
    // object, and the others drain the journal first.
    template <class T = Recorder>
    T& addRecorder(vt::Object& o, const std::string& label) {
        auto& r = o.addComponent<T>();
        r.label = label;
        return r;
    }
    // Copies the lines before clearing, since journal() hands back the shared list itself.
    std::vector<std::string> take() {
        auto j = journal();
        journal().clear();
        return j;
    }
};

using Lines = std::vector<std::string>;

TEST_F(FrameOrder, sceneLoadWakesInSceneOrderThenFirstFrameRunsByExecutionOrder) {
    // Built unbuilt first, as the scene loader does, then activated as a whole.
    vt::Object& a = world.createObjectUnbuilt("A", nullptr);
    vt::Object& b = world.createObjectUnbuilt("B", nullptr);
    vt::Object& c = world.createObjectUnbuilt("C", &a);
    vt::Object& off = world.createObjectUnbuilt("Off", nullptr);
    off.setActive(false);
    addRecorder(a, "a");
    addRecorder<EarlyRecorder>(b, "b");
    addRecorder(c, "c");
    addRecorder(off, "off");
    EXPECT_TRUE(take().empty()) << "no hook may run before the whole tree is built";
    // Walks a copy of the roots, so the loop does not depend on the world's own list staying
    // unchanged while hooks run.
    for (vt::Object* r : std::vector<vt::Object*>(world.roots())) world.activateTree(*r);
    // The child c wakes before the root b because each root's whole tree is walked before the next
    // root. Each object gets awake and onEnable together, and "off" stays silent because its
    // object is inactive.
    EXPECT_EQ(take(), (Lines{"a.awake", "a.onEnable", "c.awake", "c.onEnable", "b.awake", "b.onEnable"}));

    world.step(0.02);
    // Within a frame the execution order wins over the scene order: b woke last but leads each
    // phase. One step of 0.02 holds exactly one fixed step, so fixedUpdate appears once per
    // recorder.
    EXPECT_EQ(take(), (Lines{"b.start", "a.start", "c.start", "b.fixedUpdate", "a.fixedUpdate", "c.fixedUpdate",
                             "b.update", "a.update", "c.update", "b.lateUpdate", "a.lateUpdate",
                             "c.lateUpdate"}));
}

TEST_F(FrameOrder, inactiveObjectWakesWhenFirstActivatedAndStartsNextFrame) {
    vt::Object& o = world.createObject("O");
    // Deactivated before the recorder is added, otherwise addComponent would wake it at once.
    o.setActive(false);
    addRecorder(o, "o");
    world.step(0.02);
    EXPECT_TRUE(take().empty());
    o.setActive(true);
    EXPECT_EQ(take(), (Lines{"o.awake", "o.onEnable"}));
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"o.start", "o.fixedUpdate", "o.update", "o.lateUpdate"}));
}

TEST_F(FrameOrder, deactivationDisablesAtOnceAndStopsHooksUntilReactivated) {
    vt::Object& parent = world.createObject("P");
    vt::Object& child = world.createObject("C", &parent);
    addRecorder(child, "c");
    world.step(0.02);
    take();
    // Only the parent's own flag changes. The child is switched off through the hierarchy, so
    // activeSelf stays true and reactivating the parent is enough to bring it back.
    parent.setActive(false);
    EXPECT_EQ(take(), (Lines{"c.onDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    world.step(0.02);
    EXPECT_TRUE(take().empty());
    parent.setActive(true);
    EXPECT_EQ(take(), (Lines{"c.onEnable"})) << "awake and start run once per life";
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"c.fixedUpdate", "c.update", "c.lateUpdate"}));
}

TEST_F(FrameOrder, disabledBehaviourGetsNoHooksAndStartsWhenEnabled) {
    vt::Object& o = world.createObject("O");
    auto& r = o.addComponent<Recorder>();
    r.label = "r";
    take();
    r.setEnabled(false);
    EXPECT_EQ(take(), (Lines{"r.onDisable"}));
    world.step(0.02);
    EXPECT_TRUE(take().empty()) << "start waits for the behaviour to be enabled";
    r.setEnabled(true);
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"r.onEnable", "r.start", "r.fixedUpdate", "r.update", "r.lateUpdate"}));
}

TEST_F(FrameOrder, activeCopyMadeInUpdateGetsStartOnlyInTheNextFrame) {
    vt::Object& prefab = world.createObjectUnbuilt("Prefab", nullptr);  // never activated itself
    addRecorder(prefab, "copy");
    vt::Object& spawner = world.createObject("Spawner");
    auto& s = addRecorder(spawner, "s");
    world.step(0.02);
    take();
    // Set only after a drained frame, so the spawner's own start is out of the way and the next
    // lines show the copy alone.
    s.spawnOnUpdate = &prefab;
    world.step(0.02);
    // The copy wakes in the middle of the spawner's update, yet gets no update or lateUpdate in
    // this frame, because no frame hook may come before its start.
    EXPECT_EQ(take(), (Lines{"s.fixedUpdate", "s.update", "copy.awake", "copy.onEnable", "s.lateUpdate"}));
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"copy.start", "s.fixedUpdate", "copy.fixedUpdate", "s.update", "copy.update",
                             "s.lateUpdate", "copy.lateUpdate"}));
}

TEST_F(FrameOrder, destroyTakesEffectAtTheEndOfTheFrame) {
    vt::Object& o = world.createObject("O");
    vt::Object& kid = world.createObject("K", &o);
    addRecorder(o, "o");
    addRecorder(kid, "k");
    world.step(0.02);
    take();
    vt::Handle<vt::Object> h = &o;
    vt::Handle<Recorder> kr = kid.getComponent<Recorder>();
    world.destroy(o);
    EXPECT_TRUE(h) << "handles stay live until the frame ends";
    EXPECT_TRUE(kr);
    EXPECT_TRUE(take().empty());
    world.step(0.02);
    // The child's hooks run before the parent's, and for each recorder onDisable comes before
    // onDestroy. The frame itself adds no update lines, although the objects were marked before it
    // began.
    EXPECT_EQ(take(), (Lines{"k.onDisable", "k.onDestroy", "o.onDisable", "o.onDestroy"}))
        << "marked objects get no further hooks, apart from the disable and destroy at the end";
    EXPECT_FALSE(h);
    EXPECT_FALSE(kr);
    EXPECT_EQ(world.findPath("/O"), nullptr);
}

TEST_F(FrameOrder, destroyAfterDelayLeavesTheObjectFullyAliveUntilThen) {
    vt::Object& o = world.createObject("O");
    addRecorder(o, "o");
    world.destroy(o, 0.1);
    int updates = 0;
    for (int i = 0; i < 20; ++i) {
        world.step(0.02);
        for (auto& l : take()) updates += l == "o.update";
    }
    // Frames end at 0.02, 0.04, 0.06, 0.08 and 0.10, so the frame that reaches the delay still
    // updates the object, which makes five. The remaining fifteen frames must add none.
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(world.findPath("/O"), nullptr);
}

TEST_F(FrameOrder, destroyedComponentAloneLeavesItsObject) {
    vt::Object& o = world.createObject("O");
    auto& r = addRecorder(o, "r");
    vt::Handle<Recorder> h = &r;
    take();
    world.destroy(r);
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"r.onDisable", "r.onDestroy"}));
    EXPECT_FALSE(h);
    EXPECT_TRUE(o.components().empty());
    EXPECT_EQ(world.findPath("/O"), &o);
}

struct OverlapCase {
    const char* name;
    bool componentFirst;  // else the child object first
};

class DestroyOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Something destroyed on its own and again with its parent in one frame goes once.
TEST_P(DestroyOverlap, runsEachHookOnceAndFreesEachSlotOnce) {
    // This suite does not use the FrameOrder fixture, so it has to empty the shared journal
    // itself.
    journal().clear();
    vt::World world;
    vt::Object& parent = world.createObject("P");
    vt::Object& kid = world.createObject("K", &parent);
    parent.addComponent<Recorder>().label = "p";
    auto& k = kid.addComponent<Recorder>();
    k.label = "k";
    world.step(0.02);
    journal().clear();
    if (GetParam().componentFirst) world.destroy(k);
    else world.destroy(kid);
    // Destroying the parent reaches the kid and its recorder a second time, while the first
    // request is still pending.
    world.destroy(parent);
    world.step(0.02);
    EXPECT_EQ(journal(), (Lines{"k.onDisable", "k.onDestroy", "p.onDisable", "p.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
    // A slot freed twice would be handed to two new objects at once.
    vt::Object& a = world.createObject("A");
    vt::Object& b = world.createObject("B");
    auto& ra = a.addComponent<Recorder>();
    auto& rb = b.addComponent<Recorder>();
    // Each handle must lead back to the object it was made from. If two objects shared a slot, one
    // of these pairs would differ.
    EXPECT_EQ(vt::Handle<vt::Object>(&a).get(), &a);
    EXPECT_EQ(vt::Handle<vt::Object>(&b).get(), &b);
    EXPECT_EQ(vt::Handle<Recorder>(&ra).get(), &ra);
    EXPECT_EQ(vt::Handle<Recorder>(&rb).get(), &rb);
}

INSTANTIATE_TEST_SUITE_P(Overlaps, DestroyOverlap,
                         ::testing::Values(OverlapCase{"componentThenItsObject", true},
                                           OverlapCase{"childThenItsParent", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HookDestroyCase {
    const char* name;
    bool componentAlone;  // else the child object is destroyed
    // What k destroys from inside its own onDestroy, while the world is already working through a
    // round of destruction.
    Recorder::Doom hookDestroys;
    Lines hooks;
    // Counts what is left before the fresh object is made: 1 means that only the parent survived.
    std::size_t objectsLeft;
};

class DestroyFromDestroyedHook : public ::testing::TestWithParam<HookDestroyCase> {};

// A destroyed hook that destroys more of the tree sends that into the next round; what the first
// round freed must already be unlinked by then, or the next round walks freed memory.
TEST_P(DestroyFromDestroyedHook, nextRoundFindsNothingAlreadyFreed) {
    const HookDestroyCase& c = GetParam();
    journal().clear();
    vt::World world;
    vt::Object& parent = world.createObject("P");
    vt::Object& kid = world.createObject("K", &parent);
    parent.addComponent<Recorder>().label = "p";
    auto& k = kid.addComponent<Recorder>();
    k.label = "k";
    k.destroysInOnDestroy = c.hookDestroys;
    // A second recorder on the same object shows whether the rest of the object still gets its
    // hooks in the later round, without k's running again.
    kid.addComponent<Recorder>().label = "k2";
    world.step(0.02);
    journal().clear();
    if (c.componentAlone) world.destroy(k);
    else world.destroy(kid);
    // Flushing directly instead of stepping keeps frame hooks out of the journal. A surviving
    // parent would otherwise add its own update lines.
    world.flushDestroys();
    EXPECT_EQ(journal(), c.hooks);
    EXPECT_EQ(world.objectCount(), c.objectsLeft);
    // With no objects left, parent refers to a destroyed object and must not be touched.
    if (c.objectsLeft == 1) {
        EXPECT_TRUE(parent.children().empty());
    }
    vt::Object& fresh = world.createObject("Fresh");
    auto& r = fresh.addComponent<Recorder>();
    EXPECT_EQ(vt::Handle<Recorder>(&r).get(), &r);
    EXPECT_EQ(world.findPath("/Fresh"), &fresh);
}

using Doom = Recorder::Doom;
// In the first case k goes alone, then its hook dooms K, so the next round runs only k2's hooks
// and P remains. In the second the hook dooms P, so k2 goes with K and then p follows. In the
// third k and k2 go together in the first round, leaving only p for the next.
INSTANTIATE_TEST_SUITE_P(
    Hooks, DestroyFromDestroyedHook,
    ::testing::Values(HookDestroyCase{"componentAloneDestroysItsObject", true, Doom::ownObject,
                                      {"k.onDisable", "k.onDestroy", "k2.onDisable", "k2.onDestroy"}, 1},
                      HookDestroyCase{"componentAloneDestroysItsParent", true, Doom::parentObject,
                                      {"k.onDisable", "k.onDestroy", "k2.onDisable", "k2.onDestroy",
                                       "p.onDisable", "p.onDestroy"},
                                      0},
                      HookDestroyCase{"childDestroysItsParent", false, Doom::parentObject,
                                      {"k.onDisable", "k.onDestroy", "k2.onDisable", "k2.onDestroy",
                                       "p.onDisable", "p.onDestroy"},
                                      0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrder, findingSeesActiveObjectsOnlyInSceneOrder) {
    vt::Object& a = world.createObject("Same");
    a.setTag("Player");
    vt::Object& b = world.createObject("Same");
    b.setTag("Player");
    addRecorder(b, "b");
    EXPECT_EQ(world.find("Same"), &a);
    EXPECT_EQ(world.findAllWithTag("Player").size(), 2u);
    a.setActive(false);
    // With the first match inactive, the search moves on to the next object of that name instead
    // of failing.
    EXPECT_EQ(world.find("Same"), &b);
    EXPECT_EQ(world.findWithTag("Player"), &b);
    EXPECT_EQ(world.findFirst<Recorder>(), b.getComponent<Recorder>());
    b.setActive(false);
    EXPECT_EQ(world.findFirst<Recorder>(), nullptr);
    EXPECT_EQ(world.findPath("/Same"), &a) << "a path finds inactive objects too";
}

TEST_F(FrameOrder, messagesReachEveryBehaviourThatDeclaresTheMethod) {
    vt::Object& o = world.createObject("O");
    addRecorder(o, "one");
    addRecorder(o, "two");
    take();
    world.sendMessage(o, "Ping");
    world.sendMessage(o, "PingInt", 7);
    world.sendMessage(o, "NoSuchMethod");
    // Each message reaches both recorders in the order they were added before the next one is
    // sent. The unknown method leaves no line and is not an error.
    EXPECT_EQ(take(), (Lines{"one.Ping", "two.Ping", "one.PingInt 7", "two.PingInt 7"}));
}

// Writes each of its frame hooks into the journal under its slot's name.
template <vt::FrameSlot S>
class SlotService : public vt::Service {
public:
    static constexpr vt::FrameSlot frameSlot = S;
    explicit SlotService(vt::World&) {}
    void beginFrame() override { note("begin"); }
    void beforeFixedUpdate(float) override { note("beforeFixed"); }
    void afterFixedUpdate(float) override { note("afterFixed"); }
    void render() override { note("render"); }
    void endOfFrame() override { note("end"); }

private:
    static void note(const char* hook) { journal().push_back(std::string(vt::frameSlotName(S)) + "." + hook); }
};

// The fold over the comma operator runs left to right, so the services are made in the order of
// the template arguments.
template <vt::FrameSlot... S>
void makeSlotServices(vt::World& world) {
    (world.service<SlotService<S>>(), ...);
}

// The services' order in every frame call, whatever order they were made in.
TEST(ServiceOrder, everyFrameCallWalksTheServicesInTheSlotTable) {
    using enum vt::FrameSlot;
    const Lines slots{"input",    "ui",     "links",  "ads",       "picking", "physics",
                      "vehicles", "scenes", "settings", "render", "analytics", "audio"};
    vt::World world;
    // This is the slot order exactly reversed, so walking the services in creation order could not
    // pass.
    makeSlotServices<audio, analytics, render, settings, scenes, vehicles, physics, picking, ads, links, ui,
                     input>(world);
    journal().clear();
    world.step(0.02);  // one fixed step
    Lines expected;
    // The hook is the outer loop because each call goes through all twelve services before the
    // next call begins, giving 60 lines.
    for (const char* hook : {"begin", "beforeFixed", "afterFixed", "render", "end"})
        for (const std::string& s : slots) expected.push_back(s + "." + hook);
    EXPECT_EQ(journal(), expected);

    // Compares the slot table itself with the list above, leaving out the idle slot, which has no
    // service in this test.
    Lines table;
    for (const auto& s : vt::frameSlots)
        if (s.slot != idle) table.emplace_back(s.name);
    EXPECT_EQ(table, slots) << "a slot moved, or one was added without its place here";
}

struct StepCase {
    double frame;
    int frames;
    std::int64_t expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, wholeStepsOfScaledTimeAtMostTenAFrame) {
    vt::World world;
    for (int i = 0; i < GetParam().frames; ++i) world.step(GetParam().frame);
    EXPECT_EQ(world.time().fixedStepCount, GetParam().expectedSteps);
}

// A fixed step is 0.02 s, so 60 frames of 1/60 s add up to one second and 50 steps, with some
// frames running none. A 1 s frame is first cut to 1/3 s, which would still hold 16 whole steps,
// and the limit of ten then applies: 3 frames give 30.
INSTANTIATE_TEST_SUITE_P(Frames, FixedSteps,
                         ::testing::Values(StepCase{0.02, 50, 50},          // one a frame
                                           StepCase{1.0 / 60.0, 60, 50},    // 50 a second
                                           StepCase{1.0 / 600.0, 600, 50},  // one every 12 frames
                                           StepCase{0.1, 10, 50},           // five a frame
                                           StepCase{1.0, 3, 30}));          // capped: 1/3 s, 10 steps

TEST(Time, deltaIsCappedAndScaledFromTheNextFrame) {
    vt::World world;
    world.step(2.0);
    EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-9);
    world.setTimeScale(0.5f);
    world.step(0.1);
    EXPECT_NEAR(world.time().time, 1.0 / 3.0 + 0.05, 1e-9);
    // Unscaled time takes neither the cap nor the scale: 2.0 + 0.1 = 2.1, while scaled time has
    // moved by only 1/3 + 0.05.
    EXPECT_NEAR(world.time().unscaledTime, 2.1, 1e-9);
    world.setTimeScale(0);
    world.step(0.1);
    EXPECT_NEAR(world.time().time, 1.0 / 3.0 + 0.05, 1e-9);
}

TEST(Random, sameSeedSameSequence) {
    vt::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.value();
        EXPECT_EQ(x, b.value());
        // One difference in a hundred draws is enough, since two seeds may well agree on a single
        // value.
        differs |= x != c.value();
        int r = a.range(3, 7);
        EXPECT_EQ(r, b.range(3, 7));
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
        // Draws from c as well, so that all three generators stay at the same point of their
        // sequences and only the seed can explain a difference.
        c.range(3, 7);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
