// What the window's and the page's feeders share: keys held by several sources, the pads' buttons
// as keys and focus presses, fingers as touches, the stick and the arrows as tilt.
#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "frontend/InputRouter.hpp"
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
    void navigation(vt::NavPress p) override { lines.push_back("nav " + std::to_string(int(p))); }
    void touches(const std::vector<vt::Touch>& ts) override {
        std::string l = "touches";
        for (const vt::Touch& t : ts) l += " " + std::to_string(t.id) + ":" + std::to_string(int(t.phase));
        lines.push_back(l);
    }
    void axisRaw(std::string_view, float) override {}
    void mouseDelta(float, float) override {}
    void scroll(float) override {}
    void pointer(vt::Vec2, bool) override {}
    void pointerButton(int, bool) override {}
    void tilt(vt::Vec3) override {}
    void screenSize(int, int) override {}
    Lines take() { return std::exchange(lines, {}); }
};

struct Router : ::testing::Test {
    vt::World world;
    vt::Input& input = world.service<vt::Input>();
    InputRouter router{input};
    Feeds feeds;
    Router() { input.setTap(&feeds); }
    ~Router() override { input.setTap(nullptr); }
    static PadButtons pressed(std::initializer_list<PadButton> bs) {
        PadButtons held;
        for (PadButton b : bs) held.set(std::size_t(b));
        return held;
    }
};

TEST_F(Router, aKeyIsDownWhileAnySourceHoldsItAndChangesOnlyAtTheEdges) {
    router.hold("Escape", InputRouter::Keyboard, true);
    router.hold("Escape", InputRouter::Focus, true);
    router.hold("Escape", InputRouter::Keyboard, false);
    EXPECT_TRUE(router.holds("Escape", InputRouter::Focus));
    EXPECT_FALSE(router.holds("Escape", InputRouter::Keyboard));
    router.hold("Escape", InputRouter::Focus, false);
    router.hold("Escape", InputRouter::Focus, false);
    EXPECT_EQ(feeds.take(), (Lines{"Escape down", "Escape up"}));
}

TEST_F(Router, padButtonsSharingAKeyHoldItTogetherAndLeaveTheKeyboardsHoldAlone) {
    router.pads(pressed({PadButton::X, PadButton::RightShoulder}), 0, 0);
    router.pads(pressed({PadButton::RightShoulder}), 0, 0);
    EXPECT_EQ(feeds.take(), (Lines{"Left Shift down"})) << "X and RB are both the nitro";
    router.hold("Space", InputRouter::Keyboard, true);
    router.pads(pressed({PadButton::B}), 0, 0);
    router.releasePadKeys();
    EXPECT_EQ(feeds.take(), (Lines{"Space down", "Left Shift up"})) << "the keyboard still holds Space";
}

TEST_F(Router, heldFocusDirectionsPressOnceEachUntilLetGo) {
    const unsigned cancelThreeWays = InputRouter::navigationOf(pressed({PadButton::B, PadButton::Start, PadButton::Back}));
    EXPECT_EQ(cancelThreeWays, InputRouter::bit(vt::NavPress::Cancel));
    router.holdNavigation(cancelThreeWays | InputRouter::bit(vt::NavPress::Up), false);
    router.holdNavigation(cancelThreeWays, false);
    EXPECT_EQ(feeds.take(), (Lines{"nav 0", "nav 5"})) << "three buttons for the back press still press it once";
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
    EXPECT_EQ(router.stickNavigation(0.5f, 0), 0u) << "a stick resting at 0.5 from the centre presses nothing";
    EXPECT_EQ(router.stickNavigation(-0.9f, 0), InputRouter::bit(vt::NavPress::Left));
}

TEST(PadDeadZone, takesOutTheRestingNoiseRescalesTheRestAndReadsBrokenValuesAsCentred) {
    struct Case {
        float raw, expected;
    };
    const Case cases[] = {{0.1f, 0}, {-0.17f, 0}, {1, 1}, {-1, -1}, {1.5f, 1}, {0.59f, 0.5f}, {-0.59f, -0.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_NEAR(InputRouter::deadZone(c.raw), c.expected, 1e-6) << "raw " << c.raw;
}

TEST_F(Router, aFingerIsOneTouchFromDownToUp) {
    using P = vt::Touch::Phase;
    router.touch(70, {1, 1}, P::Moved);  // never seen going down
    router.touch(70, {1, 1}, P::Ended);
    router.flushTouches();
    router.touch(9, {10, 10}, P::Began);
    router.touch(9, {12, 10}, P::Moved);  // still a touch that began, this frame
    router.flushTouches();
    router.flushTouches();                // nothing new: nothing fed
    router.touch(4, {50, 50}, P::Began);
    router.touch(9, {14, 10}, P::Moved);
    router.flushTouches();
    router.touch(9, {14, 10}, P::Ended);
    router.flushTouches();
    router.touch(4, {50, 50}, P::Ended);
    router.flushTouches();
    EXPECT_EQ(feeds.take(), (Lines{"touches", "touches 0:0", "touches 1:0 0:1", "touches 1:2 0:3", "touches 1:3"}));
}

struct TiltCase {
    const char* name;
    float steer;
    std::vector<const char*> keys;
    float tiltX;
};

class Tilt : public Router, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(Tilt, theStickElseTheArrowsStandForTiltingThePhone) {
    for (const char* k : GetParam().keys) router.hold(k, InputRouter::Keyboard, true);
    router.pads({}, GetParam().steer, 0);
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(input.tilt().x, GetParam().tiltX);
    EXPECT_LE(input.tilt().z, 0.0f);
}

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
    router.pads({}, 0, 0);
    input.setAxisRaw("Horizontal", 0.3f);  // a script's own value after the hand-back
    router.pads({}, 0, 0);
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(input.getAxisRaw("Horizontal"), 0.3f) << "a centred stick writes the axes only once";
}

}  // namespace
}  // namespace frontend::test
