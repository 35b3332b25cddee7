// The input state latches at the start of each frame: edges last one frame, deltas sum per
// frame, keyboard axes ease on real time.
#include <gtest/gtest.h>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace vt {
namespace {

// The world is declared before the input because the reference is fetched from it during
// construction. One frame is 0.1 s of real time.
class InputState : public ::testing::Test {
protected:
    World world;
    Input& input = world.service<Input>();
    void frame() { world.step(0.1); }
};

TEST_F(InputState, keyEdgesLastOneFrameAndATapInsideAFrameIsBothEdges) {
    // Changes wait for the next step, so queries made before frame() still see the old state.
    input.setKey("Escape", true);
    input.setKey("Space", true);
    EXPECT_FALSE(input.getKeyDown("Escape")) << "seen from the next frame";
    frame();
    EXPECT_TRUE(input.getKeyDown("Escape"));
    EXPECT_TRUE(input.getKey("Escape"));
    EXPECT_EQ(input.keysPressedThisFrame(), (std::vector<std::string>{"Escape", "Space"}));
    input.setKey("Escape", true);  // a repeat of a held key is no new press
    frame();
    EXPECT_FALSE(input.getKeyDown("Escape"));
    EXPECT_TRUE(input.getKey("Escape"));
    EXPECT_TRUE(input.keysPressedThisFrame().empty());
    input.setKey("Escape", false);
    frame();
    EXPECT_TRUE(input.getKeyUp("Escape"));
    EXPECT_FALSE(input.getKey("Escape"));
    frame();
    EXPECT_FALSE(input.getKeyUp("Escape"));

    // Press and release both arrive before the latch. The key ends up not held, yet both edges are
    // reported, so a quick tap is not lost.
    input.setKey("Return", true);
    input.setKey("Return", false);
    frame();
    EXPECT_TRUE(input.getKeyDown("Return"));
    EXPECT_TRUE(input.getKeyUp("Return"));
    EXPECT_FALSE(input.getKey("Return"));
    EXPECT_TRUE(input.anyKeyDown());
}

// A held key moves its axis by 0.3 in a frame of 0.1 s, while the raw value jumps to 1 at once.
TEST_F(InputState, keyboardAxesEaseOnRealTimeAndSnapThroughZeroWhenReversed) {
    world.setTimeScale(0);  // paused: the axes still answer
    input.setKey("Right", true);
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 1.0f);
    // Five more frames would sum to 1.8; the exact compare shows that the axis is held at 1.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);
    // Without the snap the axis would ease from 1 down to 0.7; it restarts from 0 instead and
    // reaches -0.3.
    input.setKey("Right", false);
    input.setKey("Left", true);
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.3f, 1e-5f) << "from 1 straight through 0";
    // With no key held it eases back by the same 0.3 and lands on 0.
    input.setKey("Left", false);
    frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.0f, 1e-5f);
    input.setAxisRaw("Vertical", -0.4f);  // a stick wins over the keys while it is off centre
    input.setKey("W", true);
    frame();
    EXPECT_EQ(input.getAxis("Vertical"), -0.4f);
    // No frame passes before the next check: a raw axis value takes effect at once, and the key
    // axis has already eased to 0.3 behind the stick.
    input.setAxisRaw("Vertical", 0);
    EXPECT_NEAR(input.getAxis("Vertical"), 0.3f, 1e-5f);
}

TEST_F(InputState, pointerAndMouseEdgesAndDeltasBelongToOneFrame) {
    // Deltas add up until the latch: 3 + 2 on x and -1 + 0 on y.
    input.addMouseDelta(3, -1);
    input.addMouseDelta(2, 0);
    input.addScroll(0.5f);
    input.setPointer({10, 20}, true);
    // Pressed and released within one frame, so both edges show while held stays false, as with a
    // key.
    input.setPointer({10, 20}, false);
    input.setPointerButton(1, true);
    frame();
    EXPECT_EQ(input.getAxis("Mouse X"), 5.0f);
    EXPECT_EQ(input.getAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.5f);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_TRUE(input.getMouseButton(1));
    EXPECT_EQ(input.pointerPosition(), (Vec2{10, 20}));
    // Nothing was fed since the last latch: deltas and edges fall back to zero, while button 1
    // stays held until it is released.
    frame();
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
    EXPECT_FALSE(input.pointerPressed());
    EXPECT_FALSE(input.pointerReleased());
    EXPECT_FALSE(input.getMouseButtonDown(1));
    EXPECT_TRUE(input.getMouseButton(1));
    // A button that was not set reads as up.
    EXPECT_FALSE(input.getMouseButton(7));
}

TEST_F(InputState, aTouchListFedOnceEndsItsLiftedFingersAfterOneFrame) {
    // Fed one time, then left alone for two frames. The ended finger is visible for one frame and
    // drops out, and the one that began stays on as stationary.
    input.setTouches({{1, {5, 5}, Touch::Phase::Began}, {2, {9, 9}, Touch::Phase::Ended}});
    EXPECT_EQ(input.touchCount(), 0) << "seen from the next frame";
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Began);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].id, 1);
    EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Stationary);
    // An empty list, unlike no list at all, takes away the remaining finger.
    input.setTouches({});
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace vt
