// What the window's and the page's feeders share: keys held by several sources, the pads' buttons
// as keys and focus presses, fingers as touches, the stick and the arrows as tilt.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/InputRouter.hpp"
#include "frontend/PageKeys.hpp"
#include "game/Game.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace frontend::test {
namespace {

using Lines = std::vector<std::string>;

// Writes down the feeds that change what the game sees: keys, focus presses and touches.
class Feeds : public vt::InputTap {
public:
    Lines lines;
    void key(std::string_view name, bool down) override { lines.push_back(std::string(name) + (down ? " down" : " up")); }
    // The presses are written as their enum values. The tests below rely on Up being 0, Down 1,
    // Submit 4 and Cancel 5.
    void navigation(vt::NavPress p) override { lines.push_back("nav " + std::to_string(int(p))); }
    void touches(const std::vector<vt::Touch>& ts) override {
        std::string l = "touches";
        for (const vt::Touch& t : ts) l += " " + std::to_string(t.id) + ":" + std::to_string(int(t.phase));
        lines.push_back(l);
    }
    // Axes, tilt and the rest are left out so that the expected lines stay short. The tests that
    // care about axes and tilt read them from the input after a step.
    void axisRaw(std::string_view, float) override {}
    void mouseDelta(float, float) override {}
    void scroll(float) override {}
    void pointer(vt::Vec2, bool) override {}
    void pointerButton(int, bool) override {}
    void tilt(vt::Vec3) override {}
    void screenSize(int, int) override {}
    // Hands over the lines and empties the list, so each check sees only what was fed since the
    // last one.
    Lines take() { return std::exchange(lines, {}); }
};

// The unnamed namespace keeps this function local to the file; InputFeederTest.cpp defines one of
// the same name in frontend::test.
vt::KeyBindings& defaultControls(vt::World& world) {
    game::startControls(world);
    return world.service<vt::KeyBindings>();
}

struct Router : ::testing::Test {
    vt::World world;
    vt::Input& input = world.service<vt::Input>();
    vt::KeyBindings& bindings = defaultControls(world);
    InputRouter router{input, bindings};
    Feeds feeds;
    // The tap goes in once all members are built, so whatever setting up the controls feeds is not
    // recorded.
    Router() { input.setTap(&feeds); }
    // feeds is the last member and so the first destroyed. Without this the input would keep a
    // pointer to it while the router and the world are torn down.
    ~Router() override { input.setTap(nullptr); }
    int action(const std::string& label) const {
        for (std::size_t i = 0; i < bindings.actions().size(); ++i)
            if (bindings.actions()[i].label == label) return int(i);
        ADD_FAILURE() << "no action " << label;
        return 0;
    }
    // Down and up follow each other with no frame between. That is enough here, since the tap
    // records a key feed at once, without a world step.
    void tap(const std::string& key, bool blocked = false) {
        router.key(key, true, blocked);
        router.key(key, false, blocked);
    }
    // Builds the state of a whole pad: the listed buttons are down and the others up. A button
    // missing from the next call to pads() therefore counts as let go.
    static PadButtons pressed(std::initializer_list<PadButton> bs) {
        PadButtons held;
        for (PadButton b : bs) held.set(std::size_t(b));
        return held;
    }
};

TEST_F(Router, aKeyIsDownWhileAnySourceHoldsItAndChangesOnlyAtTheEdges) {
    router.hold("Escape", InputRouter::Keyboard, true);
    router.hold("Escape", InputRouter::Focus, true);
    // Focus still holds Escape, so the keyboard's release feeds nothing. The key goes up with the
    // last holder, and the repeated release further down changes nothing.
    router.hold("Escape", InputRouter::Keyboard, false);
    EXPECT_TRUE(router.holds("Escape", InputRouter::Focus));
    EXPECT_FALSE(router.holds("Escape", InputRouter::Keyboard));
    router.hold("Escape", InputRouter::Focus, false);
    router.hold("Escape", InputRouter::Focus, false);
    EXPECT_EQ(feeds.take(), (Lines{"Escape down", "Escape up"}));
}

TEST_F(Router, padButtonsSharingAKeyHoldItTogetherAndLeaveTheKeyboardsHoldAlone) {
    router.pads(pressed({PadButton::X, PadButton::RightShoulder}), 0, 0);
    // X is let go while the right shoulder stays down. Both hold Left Shift, so no "up" may be fed
    // here.
    router.pads(pressed({PadButton::RightShoulder}), 0, 0);
    EXPECT_EQ(feeds.take(), (Lines{"Left Shift down"})) << "X and RB are both the nitro";
    router.hold("Space", InputRouter::Keyboard, true);
    // The right shoulder is gone from this state, which lets Left Shift up. B adds the pad's hold
    // to a Space that is already down, so that feeds nothing.
    router.pads(pressed({PadButton::B}), 0, 0);
    router.releasePadKeys();
    EXPECT_EQ(feeds.take(), (Lines{"Space down", "Left Shift up"})) << "the keyboard still holds Space";
}

TEST_F(Router, heldFocusDirectionsPressOnceEachUntilLetGo) {
    // Presses travel as a mask with one bit for each direction, so B and Back, both the back
    // press, merge into a single bit.
    const unsigned cancelTwoWays = router.navigationOf(pressed({PadButton::B, PadButton::Back}));
    EXPECT_EQ(cancelTwoWays, InputRouter::bit(vt::NavPress::Cancel));
    router.holdNavigation(cancelTwoWays | InputRouter::bit(vt::NavPress::Up), false);
    // Cancel stays held and Up is let go. Neither is a new bit, so nothing is fed.
    router.holdNavigation(cancelTwoWays, false);
    EXPECT_EQ(feeds.take(), (Lines{"nav 0", "nav 5"})) << "two buttons for the back press still press it once";
    // A blocked press is not fed but is still remembered as held. That is why the same mask,
    // unblocked on the next line, is not taken as new.
    router.holdNavigation(InputRouter::bit(vt::NavPress::Down), true);
    router.holdNavigation(InputRouter::bit(vt::NavPress::Down), false);
    EXPECT_TRUE(feeds.take().empty()) << "a press under an overlay is not pressed again once it lifts";
    EXPECT_EQ(router.navigationHeld(), InputRouter::bit(vt::NavPress::Down));
}

TEST_F(Router, aStickPressesAFocusDirectionOnceUntilItComesBackUnderTheRearmLine) {
    // y grows downwards, as both the window's and the page's pads give it.
    const float ys[] = {0.7f, 0.45f, 0.7f, 0.2f, 0.7f, -0.65f};
    for (float y : ys) router.holdNavigation(router.stickNavigation(0, y), false);
    EXPECT_EQ(feeds.take(), (Lines{"nav 1", "nav 1", "nav 0"}))
        << "eased back to 0.45 the stick still holds Down; under 0.3 it lets go and presses again";
    // 0.45 counted above because Down was already held. Starting a press takes more: 0.5 is not
    // enough, while 0.65 was.
    EXPECT_EQ(router.stickNavigation(0.5f, 0), 0u) << "a stick resting at 0.5 from the centre presses nothing";
    EXPECT_EQ(router.stickNavigation(-0.9f, 0), InputRouter::bit(vt::NavPress::Left));
}

TEST(PadDeadZone, takesOutTheRestingNoiseRescalesTheRestAndReadsBrokenValuesAsCentred) {
    struct Case {
        float raw, expected;
    };
    // The values fit a dead zone of 0.18 with the rest stretched to the full range: (0.59 - 0.18)
    // / (1 - 0.18) = 0.41 / 0.82 = 0.5. Without the stretch, the stick would jump on leaving the
    // dead zone. 1.5 is clamped to 1.
    const Case cases[] = {{0.1f, 0}, {-0.17f, 0}, {1, 1}, {-1, -1}, {1.5f, 1}, {0.59f, 0.5f}, {-0.59f, -0.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_NEAR(InputRouter::deadZone(c.raw), c.expected, 1e-6) << "raw " << c.raw;
}

TEST_F(Router, aFingerIsOneTouchFromDownToUp) {
    using P = vt::Touch::Phase;
    // A finger with no Began gets no touch, so the first flush feeds an empty list, the plain
    // "touches" that opens the expected lines.
    router.touch(70, {1, 1}, P::Moved);  // never seen going down
    router.touch(70, {1, 1}, P::Ended);
    router.flushTouches();
    router.touch(9, {10, 10}, P::Began);
    router.touch(9, {12, 10}, P::Moved);  // still a touch that began, this frame
    router.flushTouches();
    router.flushTouches();                // nothing new: nothing fed
    // The second finger gets touch id 1, as ids go by arrival and not by the finger's own number.
    // The expected line lists it first all the same: "1:0 0:1".
    router.touch(4, {50, 50}, P::Began);
    router.touch(9, {14, 10}, P::Moved);
    router.flushTouches();
    // Finger 9 ends with phase 3 while finger 4, which did not move, is listed as resting: "1:2
    // 0:3". An ended touch is fed once and is missing from the next line.
    router.touch(9, {14, 10}, P::Ended);
    router.flushTouches();
    router.touch(4, {50, 50}, P::Ended);
    router.flushTouches();
    EXPECT_EQ(feeds.take(), (Lines{"touches", "touches 0:0", "touches 1:0 0:1", "touches 1:2 0:3", "touches 1:3"}));
}

// steer is the pad's stick, keys are held on the keyboard, and tiltX is the sideways tilt expected
// from both. The name becomes part of the test's name, so it may hold only letters and digits.
struct TiltCase {
    const char* name;
    float steer;
    std::vector<const char*> keys;
    float tiltX;
};

class Tilt : public Router, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, theStickElseTheArrowsStandForTiltingThePhone) {
    // hold() goes past the bindings, so A and D arrive under their own names and not as Left and
    // Right. The tilt has to read both pairs itself.
    for (const char* k : GetParam().keys) router.hold(k, InputRouter::Keyboard, true);
    router.pads({}, GetParam().steer, 0);
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(input.tilt().x, GetParam().tiltX);
    EXPECT_LE(input.tilt().z, 0.0f);
}

// Traced: Left and D give -1 + 1 = 0, Right and D give 2 clamped to 1, and a stick at -0.5 wins
// over Right's +1.
INSTANTIATE_TEST_SUITE_P(Cases, Tilt,
                         ::testing::Values(TiltCase{"stickWins", -0.5f, {"Right"}, -0.5f},
                                           TiltCase{"arrowsWhenCentred", 0, {"Right"}, 1},
                                           TiltCase{"wasdToo", 0, {"A"}, -1},
                                           TiltCase{"oppositeKeysCancel", 0, {"Left", "D"}, 0},
                                           TiltCase{"bothRightKeysClamp", 0, {"Right", "D"}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Router, aCentredStickHandsTheAxesBackToTheKeysOnce) {
    router.pads({}, 0.7f, -0.2f);
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.7f);
    // The first centred state after a deflection writes the axes back once. Without that,
    // Horizontal would stay at 0.7.
    router.pads({}, 0, 0);
    // Had the second centred call written the axes again, it would overwrite this value and the
    // check would read 0.
    input.setAxisRaw("Horizontal", 0.3f);  // a script's own value after the hand-back
    router.pads({}, 0, 0);
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.3f) << "a centred stick writes the axes only once";
}


// Up is THROTTLE's key and MENU UP's; I takes THROTTLE's first slot.
TEST_F(Router, aRemappedKeyHoldsItsActionsKeyAndTheKeyItReplacedWorksNoLonger) {
    ASSERT_EQ(bindings.bindKey(action("THROTTLE"), 0, "I"), vt::KeyBindings::kBound);
    struct Case {
        const char* key;
        Lines fed;
    };
    const Case cases[] = {
        {"I", {"Up down", "Up up"}},
        {"Up", {"nav 0"}},                      // still MENU UP's, no longer the throttle
        {"W", {"Up down", "Up up"}},            // the second slot stands
        {"T", {"T down", "T up"}},              // no action's: goes in by its own name
        {"Return", {"nav 4", "Return down", "Return up"}},
        {"Keypad Enter", {"nav 4", "Return down", "Return up"}},
        {"Escape", {"nav 5", "Escape down", "Escape up"}},  // PAUSE and MENU BACK together
    };
    for (const Case& c : cases) {
        tap(c.key);
        EXPECT_EQ(feeds.take(), c.fed) << c.key;
    }
    // Clears NITRO's second slot, the one Right Shift was in.
    ASSERT_EQ(bindings.bindKey(action("NITRO"), 1, ""), vt::KeyBindings::kBound);
    tap("Right Shift");
    EXPECT_TRUE(feeds.take().empty()) << "a default key bound away is dropped, not passed on by its name";
    // The throttle has moved to I, so the focus press is all that Up could still feed, and the
    // overlay holds that back.
    tap("Up", true);
    EXPECT_TRUE(feeds.take().empty()) << "under an overlay a key presses no focus";
    ASSERT_EQ(bindings.bindKey(action("PAUSE"), 0, "F1"), vt::KeyBindings::kBound);
    tap("Escape");
    // F1 now works PAUSE, so it feeds the key the game reads for that action, Escape, and makes no
    // back press.
    tap("F1");
    EXPECT_EQ(feeds.take(), (Lines{"nav 5", "Escape down", "Escape up"}))
        << "Escape is MENU BACK's alone now: a back press, and no pause";
}

TEST_F(Router, aKeyLetsGoOfWhatItHeldEvenWhenItsBindingChangedMeanwhile) {
    router.key("Space", true, false);
    ASSERT_EQ(bindings.bindKey(action("HANDBRAKE"), 0, "H"), vt::KeyBindings::kBound);
    router.key("Space", true, false);  // a repeat
    // The release follows what the key held when it went down, not what it is bound to now. Looked
    // up afresh, Space would have no action here and would stay down for good.
    router.key("Space", false, false);
    router.key("H", true, false);
    // Pressed anew, Space is no longer the handbrake's and feeds nothing, so H alone accounts for
    // the second pair of lines.
    router.key("Space", true, false);
    router.key("Space", false, false);
    router.key("H", false, false);
    EXPECT_EQ(feeds.take(), (Lines{"Space down", "Space up", "Space down", "Space up"}));
}

TEST_F(Router, whileTheControlsScreenWaitsKeysGoInByTheirNamesAndTheFirstNewPadButtonIsOffered) {
    router.pads(pressed({PadButton::A}), 0, 0);  // held from before the wait: not offered
    // Drops the "Return down" that A has just fed, so the check below covers the wait alone.
    feeds.take();
    bindings.setWaiting(true);
    tap("Up");
    tap("W");
    PadButtons trigger = pressed({PadButton::A});
    trigger.set(7);  // the page's right trigger, as a button
    router.pads(trigger, 0, 0);
    router.pads(pressed({PadButton::A, PadButton::LeftShoulder}), 0, 0);
    // B comes after the left shoulder. The first offer stands and is not replaced by a later
    // button.
    router.pads(pressed({PadButton::A, PadButton::LeftShoulder, PadButton::B}), 0, 0);
    router.holdNavigation(router.navigationOf(pressed({PadButton::B})), false);
    EXPECT_EQ(feeds.take(), (Lines{"Up down", "Up up", "W down", "W up"})) << "no focus press, no action";
    EXPECT_EQ(bindings.takeOfferedPad(), int(PadButton::LeftShoulder)) << "a trigger drives: it is no binding";
    // Taking the offer clears it, so one press cannot be bound twice.
    EXPECT_EQ(bindings.takeOfferedPad(), std::nullopt);
    bindings.setWaiting(false);
    router.pads({}, 0, 0);
    EXPECT_EQ(feeds.take(), (Lines{"Return up"})) << "A lets go of its key; the buttons pressed while waiting held none";
}

TEST_F(Router, aRemappedPadButtonHoldsItsActionsKeyAndTheBackPressHoldsNoKey) {
    ASSERT_EQ(bindings.bindPad(action("HANDBRAKE"), 0, int(PadButton::LeftShoulder)), vt::KeyBindings::kBound);
    router.pads(pressed({PadButton::LeftShoulder}), 0, 0);
    // The left shoulder is missing from this state, which lets Space up. B has lost the handbrake
    // and feeds nothing, because pads() feeds keys and the back press comes through navigationOf
    // instead.
    router.pads(pressed({PadButton::B}), 0, 0);
    router.pads({}, 0, 0);
    EXPECT_EQ(feeds.take(), (Lines{"Space down", "Space up"})) << "B is MENU BACK alone now, and never Escape";
    EXPECT_EQ(router.navigationOf(pressed({PadButton::B})), InputRouter::bit(vt::NavPress::Cancel));
    ASSERT_EQ(bindings.bindPad(action("MENU PRESS"), 1, int(PadButton::RightStick)), vt::KeyBindings::kBound);
    router.pads(pressed({PadButton::RightStick}), 0, 0);
    router.pads({}, 0, 0);
    EXPECT_EQ(feeds.take(), (Lines{"Return down", "Return up"})) << "MENU PRESS presses the Return shortcuts too";
    EXPECT_EQ(router.navigationOf(pressed({PadButton::RightStick})), InputRouter::bit(vt::NavPress::Submit));
}

// The page names its keys by KeyboardEvent.code, then goes through the same router.
TEST_F(Router, thePagesKeysGoInByTheDesktopsNamesThroughTheSameBindings) {
    // The last pair shows what a key without a desktop name gives: an empty string.
    const std::pair<const char*, const char*> codes[] = {
        {"KeyW", "W"}, {"ArrowUp", "Up"}, {"ShiftRight", "Right Shift"}, {"NumpadEnter", "Keypad Enter"},
        {"Digit7", "7"}, {"Numpad3", "Keypad 3"}, {"F12", "F12"}, {"BracketLeft", "["}, {"IntlRo", ""}};
    for (auto [code, name] : codes) EXPECT_EQ(pageKeyName(code), name) << code;
    // A refused binding returns the index of the action that already holds the key and changes
    // nothing. ShiftRight at the end of the test still works the nitro.
    ASSERT_EQ(bindings.bindKey(action("CAMERA"), 1, "Right Shift"), action("NITRO")) << "NITRO holds it";
    ASSERT_EQ(bindings.bindKey(action("CAMERA"), 1, pageKeyName("KeyV")), vt::KeyBindings::kBound);
    tap(pageKeyName("KeyV"));
    tap(pageKeyName("ShiftRight"));
    // V was bound to CAMERA's second slot, so it appears as C, the key the game reads for the
    // camera.
    EXPECT_EQ(feeds.take(), (Lines{"C down", "C up", "Left Shift down", "Left Shift up"}));
}

}  // namespace
}  // namespace frontend::test
