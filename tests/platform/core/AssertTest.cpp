// Broken invariants reach the one assert, with a message that says what broke.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.hpp"
#include "platform/core/Assert.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace {

using vt::test::Recorder;

// Replaces the assert handler and checks which broken rules reach it and with what words: empty
// handles, a type name used twice, an exception leaving a routine. The throwing trap leaves the
// code at the failed check, and tripMessage turns that into a string. The recording trap lets the
// code run on, so a test can also look at the state left behind. Each trap installs its handler
// for its own lifetime, while the death test runs under the default handler.
struct Tripped {
    std::string message;
};

// Turns a failed check into an exception, so the code after the check never runs.
struct ThrowOnAssert {
    vt::AssertHandlerScope scope{[](const vt::AssertFailure& f) { throw Tripped{std::string(f.message)}; }};
};

// Records failed checks and lets the code go on.
struct RecordAsserts {
    std::vector<std::string> messages;
    // The handler holds this, so the struct must stay where it was built. The scope has to be
    // declared after messages: it is then destroyed first, and the list outlives the handler that
    // writes to it.
    vt::AssertHandlerScope scope{[this](const vt::AssertFailure& f) { messages.emplace_back(f.message); }};
};

// Runs fn under the throwing handler and returns the message of the first failed check. An empty
// result means that nothing tripped, so a caller that searches it for words fails as it should.
std::string tripMessage(const std::function<void()>& fn) {
    ThrowOnAssert trap;
    try {
        fn();
    } catch (const Tripped& t) {
        return t.message;
    }
    return {};
}

struct EmptyHandleCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    // Returns a handle that is empty by the time it is used.
    std::function<vt::Handle<Recorder>(vt::World&)> make;
};

class EmptyHandle : public ::testing::TestWithParam<EmptyHandleCase> {};

TEST_P(EmptyHandle, dereferencedReachesTheAssertWithAClearMessage) {
    vt::World world;
    vt::Handle<Recorder> h = GetParam().make(world);
    // Ends the test if the handle is still live, since the writes below would then go through and
    // trip nothing.
    ASSERT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr) << "get() is the way to ask, and never trips";
    const std::string arrow = tripMessage([&] { h->label = "x"; });
    const std::string star = tripMessage([&] { (*h).label = "x"; });
    EXPECT_NE(arrow.find("empty handle"), std::string::npos) << arrow;
    EXPECT_EQ(star, arrow);
}

INSTANTIATE_TEST_SUITE_P(
    Handles, EmptyHandle,
    ::testing::Values(EmptyHandleCase{"neverSet", [](vt::World&) { return vt::Handle<Recorder>(); }},
                      EmptyHandleCase{"targetDestroyed",
                                      [](vt::World& w) {
                                          vt::Object& o = w.createObject("O");
                                          vt::Handle<Recorder> h = &o.addComponent<Recorder>();
                                          w.destroy(o);
                                          // The destroy only marks the object; without this step
                                          // the handle would still be live when returned.
                                          w.step(0.02);
                                          return h;
                                      }},
                      EmptyHandleCase{"worldGone",
                                      [](vt::World&) {
                                          vt::Handle<Recorder> h;
                                          vt::World other;
                                          // The local world ends as the function returns, so the
                                          // caller receives a handle that has outlived its world.
                                          h = &other.createObject("O").addComponent<Recorder>();
                                          return h;
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Assert, aLiveHandleDereferencesWithoutTripping) {
    vt::World world;
    vt::Object& o = world.createObject("O");
    vt::Handle<Recorder> h = &o.addComponent<Recorder>();
    RecordAsserts asserts;
    h->label = "live";
    EXPECT_EQ((*h).label, "live");
    world.destroy(o);
    h->label = "marked";  // a marked object's handles stay live until the frame ends
    EXPECT_TRUE(asserts.messages.empty());
}

TEST(Assert, aTypeRegisteredTwiceReachesTheAssertAndTheFirstStays) {
    vt::TypeInfo second;
    second.name = Recorder::staticType().name;
    RecordAsserts asserts;
    vt::TypeRegistry::add(&second);
    ASSERT_EQ(asserts.messages.size(), 1u);
    EXPECT_NE(asserts.messages[0].find("two component types share the name \"Recorder\""), std::string::npos)
        << asserts.messages[0];
    // The entry that stays must be the first one, because the second is a local whose address is
    // good only until this test ends.
    EXPECT_EQ(vt::TypeRegistry::find("Recorder"), &Recorder::staticType());
}

class Thrower : public vt::Behaviour {
    VT_TYPE(Thrower)
public:
    vt::Routine failLater() {
        // The wait makes the routine give up control before it throws, so the exception comes out
        // when the world resumes it and not in a call made by the test.
        co_await vt::wait(0);
        throw std::runtime_error("no road ahead");
    }
};
void Thrower::declare(vt::TypeDecl<Thrower>&) {}
VT_DEFINE_TYPE(Thrower)

TEST(Assert, anExceptionEscapingARoutineReachesTheAssertWithItsMessage) {
    vt::World world;
    auto& t = world.createObject("O").addComponent<Thrower>();
    RecordAsserts asserts;
    EXPECT_TRUE(t.startRoutine(t.failLater()));
    world.step(0.02);
    ASSERT_EQ(asserts.messages.size(), 1u);
    EXPECT_EQ(asserts.messages[0], "an exception escaped a wait routine: no road ahead");
    world.step(0.02);
    EXPECT_EQ(asserts.messages.size(), 1u) << "the routine ended at the throw";
}

TEST(Assert, aHandlerScopePutsThePreviousHandlerBack) {
    RecordAsserts outer;
    {
        RecordAsserts inner;
        VT_ASSERT(1 + 1 == 3, "inner");
        EXPECT_EQ(inner.messages, std::vector<std::string>{"inner"});
    }
    VT_ASSERT(1 + 1 == 3, std::string("outer ") + "again");
    VT_ASSERT(1 + 1 == 2, "never");
    // One message only: the inner failure went to the inner handler alone, and the condition that
    // holds reported nothing.
    EXPECT_EQ(outer.messages, std::vector<std::string>{"outer again"});
}

TEST(AssertDeathTest, theDefaultHandlerLogsTheMessageAndAborts) {
    // The check runs in a child process, which the abort ends. The expected text is a regular
    // expression, hence the escaped brackets and plus signs, and it leaves the folder and line
    // number open.
    EXPECT_DEATH(VT_ASSERT(1 + 1 == 3, "arithmetic is broken"),
                 "error: arithmetic is broken \\(1 \\+ 1 == 3 failed at .*AssertTest\\.cpp:[0-9]+\\)");
}

}  // namespace
