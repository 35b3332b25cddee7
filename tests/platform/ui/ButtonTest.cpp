// Pointer, touches, shortcuts and scripts press buttons; a held button stays held until release.
#include <gtest/gtest.h>

#include "UiProbe.hpp"
#include "platform/core/Log.hpp"

namespace vt::test {
namespace {

using Calls = std::vector<std::string>;

// Rectangles are x, y, width, height in canvas units: go spans x 100 to 300 and stop 400 to 600,
// both y 100 to 200. So onGo and onStop fall inside their buttons and nowhere falls outside both.
// The canvas must be declared before the buttons built on it.
class ButtonPress : public UiFixture {
protected:
    Object& canvas = makeCanvas("Canvas").object();
    Button& go = button(canvas, "go", {100, 100, 200, 100});
    Button& stop = button(canvas, "stop", {400, 100, 200, 100});
    const Vec2 onGo{150, 150}, onStop{450, 150}, nowhere{900, 600};
};

TEST_F(ButtonPress, heldFromDownUntilReleaseAndPressedOnlyWhenReleasedOverIt) {
    pointer(onGo, true);
    EXPECT_TRUE(go.held());
    EXPECT_FALSE(stop.held());
    EXPECT_TRUE(probe.calls.empty()) << "a press completes on release";
    pointer(onStop, true);  // dragged away, still down
    // A frame without new input must not move the hold to the button now under the pointer.
    frame();
    EXPECT_TRUE(go.held());
    EXPECT_FALSE(stop.held());
    EXPECT_TRUE(ui.pointerOverUi());
    pointer(nowhere, true);
    EXPECT_TRUE(ui.pointerOverUi()) << "a held control keeps the pointer over the UI";
    pointer(nowhere, false);  // let go elsewhere: no press
    EXPECT_FALSE(go.held());
    EXPECT_FALSE(ui.pointerOverUi());
    EXPECT_TRUE(probe.calls.empty());

    pointer(onGo, true);
    pointer(onGo, false);
    EXPECT_FALSE(go.held());
    EXPECT_EQ(probe.calls, Calls{"click go"});
}

TEST_F(ButtonPress, aClickInsideOneFrameIsOnePress) {
    // Both changes arrive before the frame, when the pointer is already up again; looking at its
    // final state alone would miss the click.
    input.setPointer(onStop, true);
    input.setPointer(onStop, false);
    frame();
    EXPECT_EQ(probe.calls, Calls{"click stop"});
    EXPECT_FALSE(stop.held());
}

// Losing interactable masks the hold without ending it: held() turns true again at once, with no
// frame between. A release while the button is disabled does end the hold and drops the click, so
// enabling it afterwards brings nothing back.
TEST_F(ButtonPress, aButtonThatIsNotInteractableIsNeitherHeldNorPressed) {
    pointer(onGo, true);
    go.interactable = false;
    frame();
    EXPECT_FALSE(go.held());
    go.interactable = true;  // given back while the finger stays on it
    EXPECT_TRUE(go.held());
    go.interactable = false;
    pointer(onGo, false);
    EXPECT_TRUE(probe.calls.empty());
    go.interactable = true;
    EXPECT_FALSE(go.held());
}

// Not calling setTouches leaves the fingers as they were, while passing an empty list means they
// are gone. The second case counts as a release over stop, which is why its click completes.
TEST_F(ButtonPress, eachTouchHoldsItsOwnButton) {
    input.setTouches({{1, onGo, Touch::Phase::Began}, {2, onStop, Touch::Phase::Began}});
    frame();
    EXPECT_TRUE(go.held());
    EXPECT_TRUE(stop.held());
    frame();  // the list is not fed again: both fingers rest
    EXPECT_TRUE(go.held());
    EXPECT_TRUE(stop.held());
    input.setTouches({{1, onGo, Touch::Phase::Ended}, {2, onStop, Touch::Phase::Stationary}});
    frame();
    EXPECT_FALSE(go.held());
    EXPECT_TRUE(stop.held());
    EXPECT_EQ(probe.calls, Calls{"click go"});
    input.setTouches({});  // the finger vanished without an end: it lets go where it was
    frame();
    EXPECT_FALSE(stop.held());
    EXPECT_EQ(probe.calls, (Calls{"click go", "click stop"}));
}

// A hold set by code needs no pointer and outlasts frames. Deactivating the object hides it from
// held() but does not clear it; setHeld(false) does.
TEST_F(ButtonPress, theGameHoldsAButtonUntilItLetsGo) {
    stop.setHeld(true);
    frame();
    EXPECT_TRUE(stop.held());
    stop.object().setActive(false);
    EXPECT_FALSE(stop.held());
    stop.object().setActive(true);
    EXPECT_TRUE(stop.held());
    stop.setHeld(false);
    EXPECT_FALSE(stop.held());
    EXPECT_TRUE(probe.calls.empty()) << "holding is not pressing";
}

TEST_F(ButtonPress, pointerDownAndUpBindingsRunAroundThePress) {
    go.onPointerDown.push_back(Binding::to(handlers, "Clicked", std::string("down")));
    go.onPointerUp.push_back(Binding::to(handlers, "Clicked", std::string("up")));
    pointer(onGo, true);
    EXPECT_EQ(probe.calls, Calls{"click down"});
    pointer(nowhere, false);
    EXPECT_EQ(probe.calls, (Calls{"click down", "click up"})) << "up runs wherever the pointer lets go";
    probe.calls.clear();
    // A press from code runs the whole sequence without a pointer: down, up, then click. The drag
    // above got no click because it was released elsewhere.
    EXPECT_TRUE(ui.press(go));
    EXPECT_EQ(probe.calls, (Calls{"click down", "click up", "click go"}));
}

TEST_F(ButtonPress, aScriptPressRefusesAButtonThatCannotBePressed) {
    LogCapture log;
    stop.interactable = false;
    EXPECT_FALSE(ui.press(stop));
    // Restored so that the second refusal is caused by the inactive object alone.
    stop.interactable = true;
    stop.object().setActive(false);
    EXPECT_FALSE(ui.press(stop));
    EXPECT_EQ(log.count("not active and interactable"), 2u);
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(ButtonPress, aShortcutPressesTheTopmostActiveInteractableButtonWithThatKey) {
    go.shortcut = "Escape";
    stop.shortcut = "Escape";  // later: on top
    // The last button with Escape so far, hence the topmost, but inactive: the key must pass it by
    // and reach stop.
    Button& off = button(canvas, "off", {700, 100, 100, 100});
    off.shortcut = "Escape";
    off.object().setActive(false);
    Button& enter = button(canvas, "enter", {700, 300, 100, 100});
    enter.shortcut = "Return";

    input.setKey("Escape", true);
    frame();
    EXPECT_EQ(probe.calls, Calls{"click stop"});
    frame();
    EXPECT_EQ(probe.calls.size(), 1u) << "a key held down presses once";
    // Released and pressed again with no frame between, which must still count as a new press.
    // With stop disabled, Escape falls through to go, and Return presses its own button in the
    // same frame.
    input.setKey("Escape", false);
    stop.interactable = false;
    input.setKey("Escape", true);
    input.setKey("Return", true);
    frame();
    EXPECT_EQ(probe.calls, (Calls{"click stop", "click go", "click enter"}));
}

TEST_F(ButtonPress, aHandlerMayCreateAServiceWhileTheUiRunsInsideTheFrame) {
    go.onClick = {Binding::to(handlers, "MakeService")};
    world.service<AfterUiService<1>>();  // the list is full: the next service moves it
    world.service<AfterUiService<2>>();
    pointer(onGo, true);
    // The release runs MakeService while the world is still going through its services, so the
    // list grows, and moves, during the walk. The new service exists at once but gets its first
    // frame with the next step.
    pointer(onGo, false);
    ASSERT_NE(world.findService<LateService>(), nullptr);
    EXPECT_EQ(world.findService<LateService>()->frames, 0) << "born after this frame's start";
    frame();
    EXPECT_EQ(world.findService<LateService>()->frames, 1);
}

}  // namespace
}  // namespace vt::test
