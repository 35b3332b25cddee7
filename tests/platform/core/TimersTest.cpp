// Delayed calls, repeating calls and wait routines run on scaled time.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace {

// Stamps each delayed call and routine step with the world clock, so a test can count the calls
// and check when they came.
class Clocked : public vt::Behaviour {
    VT_TYPE(Clocked)
public:
    std::vector<double> pings;     // scaled time of each delayed call
    std::vector<double> resumes;   // scaled time of each routine step
    // Filled after the first wait alone, so it holds one entry where resumes can hold three.
    std::vector<std::int64_t> resumeFrames;
    bool deactivateInRoutine = false;

    void Ping() { pings.push_back(world().time().time); }

    // Adds up to three entries to resumes: one at the start, one after a, one after a + b. The
    // deactivation sits between the second entry and the second wait, so that entry is already
    // recorded when the object goes inactive.
    vt::Routine twoWaits(double a, double b) {
        resumes.push_back(world().time().time);
        co_await vt::wait(a);
        resumes.push_back(world().time().time);
        resumeFrames.push_back(world().time().frameCount);
        if (deactivateInRoutine) object().setActive(false);
        co_await vt::wait(b);
        resumes.push_back(world().time().time);
    }
};

// The timers are given the method as a string, so Ping has to be declared to the type under that
// name.
void Clocked::declare(vt::TypeDecl<Clocked>& d) { VT_METHOD(d, Ping); }
VT_DEFINE_TYPE(Clocked)

struct ScaleCase {
    float scale;
    double seconds;          // unscaled seconds run at 60 frames a second
    std::size_t delayed;     // invoke("Ping", 1)
    std::size_t repeating;   // invokeRepeating("Ping", 0.5, 0.25)
    std::size_t steps;       // a routine waiting 1 s then 1 s: steps reached
};

class TimeScales : public ::testing::TestWithParam<ScaleCase> {};

// Runs a delayed call, a repeating call and a routine for the same number of frames, each in a
// world of its own so that their clocks start at zero and their counts stay apart.
TEST_P(TimeScales, timersFollowScaledTime) {
    const ScaleCase& c = GetParam();
    // Rounded rather than truncated, so a product just under a whole number does not lose a frame:
    // 2.5 s gives 150.
    const int frames = int(std::lround(c.seconds * 60));
    {
        vt::World world;
        world.setTimeScale(c.scale);
        auto& b = world.createObject("O").addComponent<Clocked>();
        b.invoke("Ping", 1.0);
        for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
        EXPECT_EQ(b.pings.size(), c.delayed);
        // The frozen cases have no first call to look at. For the others the call may come up to
        // one frame late, and a frame is 1/60 * scale of scaled time: 1/120 s at half speed.
        if (!b.pings.empty()) {
            EXPECT_NEAR(b.pings[0], 1.0, 1.0 / 60 * c.scale + 1e-9);
        }
    }
    {
        vt::World world;
        world.setTimeScale(c.scale);
        auto& b = world.createObject("O").addComponent<Clocked>();
        b.invokeRepeating("Ping", 0.5, 0.25);
        for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
        EXPECT_EQ(b.pings.size(), c.repeating);
    }
    {
        vt::World world;
        world.setTimeScale(c.scale);
        auto& b = world.createObject("O").addComponent<Clocked>();
        // The first entry is written while the routine starts, before any step, which is why even
        // a scale of 0 expects one step.
        b.startRoutine(b.twoWaits(1.0, 1.0));
        for (int i = 0; i < frames; ++i) world.step(1.0 / 60);
        EXPECT_EQ(b.resumes.size(), c.steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScales,
                         ::testing::Values(ScaleCase{1.0f, 2.5, 1, 9, 3},     // 0.5 .. 2.5 every 0.25
                                           ScaleCase{0.5f, 2.5, 1, 4, 2},     // 1.25 s of game time
                                           ScaleCase{0.0001f, 60, 0, 0, 1},   // frozen in practice
                                           ScaleCase{0.0f, 5, 0, 0, 1}));

TEST(Timers, repeatingCallDueSeveralTimesInOneFrameRunsThatManyTimes) {
    vt::World world;
    auto& b = world.createObject("O").addComponent<Clocked>();
    b.invokeRepeating("Ping", 0.1, 0.1);
    // Due times 0.1, 0.2 and 0.3 all fall inside this step, and each gets its own call.
    world.step(0.3);  // one long frame
    ASSERT_EQ(b.pings.size(), 3u);
    // The clock stands at 0.35 here, short of 0.4. Had the interval been counted in frames or from
    // a rounded time, the count would drift.
    world.step(0.05);
    EXPECT_EQ(b.pings.size(), 3u) << "the next due time is the previous one plus the interval: 0.4";
    world.step(0.05);
    EXPECT_EQ(b.pings.size(), 4u);
}

TEST(Timers, aRepeatingCallWithoutAnIntervalRunsOnceWithOneLine) {
    vt::LogCapture log;
    vt::World world;
    auto& b = world.createObject("O").addComponent<Clocked>();
    b.invokeRepeating("Ping", 0.1, 0.0);
    // Ten steps reach 1.0 s, far past the due time of 0.1, so a second call or a second log line
    // would show up.
    for (int i = 0; i < 10; ++i) world.step(0.1);
    EXPECT_EQ(b.pings.size(), 1u);
    EXPECT_EQ(log.count("needs an interval above 0"), 1u);
}

TEST(Timers, cancelByNameStopsOnlyThatBehavioursCalls) {
    vt::World world;
    auto& a = world.createObject("A").addComponent<Clocked>();
    auto& b = world.createObject("B").addComponent<Clocked>();
    // Both behaviours use the same method name and timing, so a cancel that matched on the name
    // alone would stop B as well.
    a.invokeRepeating("Ping", 0.1, 0.1);
    b.invokeRepeating("Ping", 0.1, 0.1);
    world.step(0.1);
    EXPECT_TRUE(a.isInvoking("Ping"));
    a.cancelInvoke("Ping");
    EXPECT_FALSE(a.isInvoking("Ping"));
    for (int i = 0; i < 5; ++i) world.step(0.1);
    EXPECT_EQ(a.pings.size(), 1u);
    // One call from the step before the cancel plus five after it; A stays at the one it had.
    EXPECT_EQ(b.pings.size(), 6u);
}

TEST(Timers, delayedCallsKeepRunningOnAnInactiveObjectButNotAfterDestroy) {
    vt::World world;
    vt::Object& o = world.createObject("O");
    auto& b = o.addComponent<Clocked>();
    b.invokeRepeating("Ping", 0.1, 0.1);
    o.setActive(false);
    // Covers the due times 0.1 and 0.2, both after the object went inactive.
    world.step(0.25);
    EXPECT_EQ(b.pings.size(), 2u);
    // From here b may refer to a destroyed component, so its counts are not read again and the
    // lookup by path stands in for them.
    world.destroy(o);
    world.step(0.25);
    world.step(0.25);  // its slot is gone; nothing may call into it
    EXPECT_FALSE(world.findPath("/O"));
}

TEST(Routines, runToTheFirstWaitAtOnceAndAZeroWaitResumesNextFrame) {
    vt::World world;
    auto& b = world.createObject("O").addComponent<Clocked>();
    world.step(0.02);
    // Taken after a step and before the routine starts, so the resume can be compared with the
    // very next frame.
    const auto frame = world.time().frameCount;
    b.startRoutine(b.twoWaits(0.0, 0.0));
    EXPECT_EQ(b.resumes.size(), 1u);
    world.step(0.02);
    ASSERT_EQ(b.resumeFrames.size(), 1u);
    EXPECT_EQ(b.resumeFrames[0], frame + 1);
    // Each zero wait costs one frame: one entry at the start, two after the first step, three
    // after this one.
    world.step(0.02);
    EXPECT_EQ(b.resumes.size(), 3u);
}

TEST(Routines, deactivatingTheObjectStopsItsRoutinesAfterTheCurrentStep) {
    vt::World world;
    vt::Object& o = world.createObject("O");
    auto& b = o.addComponent<Clocked>();
    b.deactivateInRoutine = true;
    b.startRoutine(b.twoWaits(0.1, 0.1));
    for (int i = 0; i < 5; ++i) world.step(0.1);
    EXPECT_EQ(b.resumes.size(), 2u) << "the step that deactivates finishes, then it never resumes";
    // Activating the object again does not revive the routine: the count stays at the start entry
    // plus the one that deactivated.
    o.setActive(true);
    for (int i = 0; i < 5; ++i) world.step(0.1);
    EXPECT_EQ(b.resumes.size(), 2u);
}

TEST(Routines, destroyedOwnerNeverResumes) {
    vt::World world;
    vt::Object& o = world.createObject("O");
    auto& b = o.addComponent<Clocked>();
    b.startRoutine(b.twoWaits(0.1, 0.1));
    world.destroy(o);
    // Both steps run past the wait of 0.1 that was pending when the owner was destroyed.
    world.step(0.2);
    world.step(0.2);
    EXPECT_EQ(world.findPath("/O"), nullptr);
}

TEST(Routines, stoppedByIdNeverResumes) {
    vt::World world;
    auto& b = world.createObject("O").addComponent<Clocked>();
    vt::RoutineId id = b.startRoutine(b.twoWaits(0.1, 0.1));
    ASSERT_TRUE(id);
    b.stopRoutine(id);
    for (int i = 0; i < 5; ++i) world.step(0.1);
    // The one entry is from the start of the routine, before it was stopped.
    EXPECT_EQ(b.resumes.size(), 1u);
}

}  // namespace
