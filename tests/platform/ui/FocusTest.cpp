// Keyboard and pad focus: where it starts, how direction presses move it, what it skips, what
// Submit and Cancel press, and how it follows the screen as panels and dialogs come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiProbe.hpp"
#include "platform/ui/Modal.hpp"

namespace vt::test {
namespace {

using Calls = std::vector<std::string>;

// The fixture's canvas is named "Canvas", which find() relies on for its paths.
class Focus : public UiFixture {
protected:
    Object& canvas = makeCanvas("Canvas").object();

    // Feeds one press and runs the frame that acts on it, so focus() can be read straight
    // afterwards. Tests that need a key and a press in the same frame call input directly instead.
    void nav(NavPress p) {
        input.pressNavigation(p);
        frame();
    }
    // Returns a name even when nothing is focused, so a failed comparison prints something
    // readable.
    std::string focus() const {
        const Button* b = ui.focused();
        return b ? b->object().name() : std::string("none");
    }
    // A 3 x 3 grid "r<row>c<col>", row 0 at the top, 200 x 100 buttons 100 apart.
    void grid(Object& parent) {
        // y grows upwards, so row 0 has the largest y. For example r1c2 starts at x 200 + 600 =
        // 800 and y 500 - 200 = 300, and covers 800 to 1000 by 300 to 400.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                button(parent, "r" + std::to_string(r) + "c" + std::to_string(c),
                       {200.0f + 300.0f * float(c), 500.0f - 200.0f * float(r), 200, 100});
    }
    // Reaches direct children of the canvas by name. The button must exist, since the result is
    // dereferenced unchecked.
    Button& find(const std::string& name) { return *world.findPath("/Canvas/" + name)->getComponent<Button>(); }
};

// ---- where the focus starts ------------------------------------------------------------------

struct StartCase {
    const char* name;
    const char* main;        // marked main, or nullptr
    const char* hidden;      // switched off, or nullptr
    const char* disabled;    // not interactable, or nullptr
    const char* expected;
};

// A main button wins only while it is active and interactable; otherwise the choice falls back to
// reading order, from the top row and from the left, again skipping what cannot be pressed.
TEST_F(Focus, startsOnTheMainButtonElseTheTopMostLeftMostThatCanTakeIt) {
    const StartCase cases[] = {
        {"no marks: top row, left", nullptr, nullptr, nullptr, "r0c0"},
        {"a marked main button", "r2c1", nullptr, nullptr, "r2c1"},
        {"a hidden main button", "r2c1", "r2c1", nullptr, "r0c0"},
        {"a main button that cannot be pressed", "r1c2", nullptr, "r1c2", "r0c0"},
        {"the top-left one hidden", nullptr, "r0c0", nullptr, "r0c1"},
        {"the top-left one disabled", nullptr, nullptr, "r0c0", "r0c1"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new world, because focus carries over from frame to frame and the
        // start would be decided only once. The grid is therefore built by hand here, with the
        // same positions as grid().
        World w;
        w.service<Input>();
        UiSystem& u = w.service<UiSystem>();
        Object& h = w.createObject("Handlers");
        h.addComponent<UiProbe>();
        Object& cv = w.createObject("Canvas");
        cv.addComponent<Canvas>();
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                const std::string n = "r" + std::to_string(r) + "c" + std::to_string(col);
                Object& o = w.createObject(n, &cv);
                auto& rt = o.addComponent<RectTransform>();
                // With anchors and pivot at zero, anchoredPosition is the button's lower-left
                // corner measured from the canvas's own.
                rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
                rt.anchoredPosition = {200.0f + 300.0f * float(col), 500.0f - 200.0f * float(r)};
                rt.sizeDelta = {200, 100};
                o.addComponent<Image>();
                auto& b = o.addComponent<Button>();
                b.onClick.push_back(Binding::to(h, "Clicked", n));
                // The pointer is tested first, because comparing a std::string with a null pointer
                // is undefined. The two checks below do the same.
                b.mainButton = c.main && n == c.main;
                b.interactable = !(c.disabled && n == c.disabled);
                if (c.hidden && n == c.hidden) o.setActive(false);
            }
        w.step(1.0 / 60);
        ASSERT_TRUE(u.focused());
        EXPECT_EQ(u.focused()->object().name(), c.expected);
    }
}

TEST_F(Focus, aRowSlightlyOutOfLineStillReadsLeftToRight) {
    // "right" is the higher of the two, 560 against 530, so a strict sort by height would start
    // there. The difference of 30 is small beside a height of 100 and counts as one row, while
    // "below" at 300 is a row of its own.
    button(canvas, "right", {700, 560, 200, 100});
    button(canvas, "left", {100, 530, 200, 100});  // 30 lower: the same row
    button(canvas, "below", {100, 300, 200, 100});
    frame();
    EXPECT_EQ(focus(), "left");
}

TEST_F(Focus, aScreenWithoutButtonsHasNoFocusAndSubmitDoesNothing) {
    element(canvas, "plate", {0, 0, 400, 400});
    frame();
    EXPECT_EQ(ui.focused(), nullptr);
    // With no focused button, neither Submit nor a direction may find anything to act on.
    nav(NavPress::Submit);
    nav(NavPress::Right);
    EXPECT_TRUE(probe.calls.empty());
}

// ---- moving ----------------------------------------------------------------------------------

struct Move {
    const char* from;
    NavPress press;
    const char* to;
};

TEST_F(Focus, directionPressesMoveToTheNeighbourOnAGridAndStopAtItsEdges) {
    grid(canvas);
    frame();
    // Rows whose from and to are equal are the edges: the focus stays put and does not wrap round
    // to the other side.
    const Move moves[] = {
        {"r1c1", NavPress::Up, "r0c1"},    {"r1c1", NavPress::Down, "r2c1"}, {"r1c1", NavPress::Left, "r1c0"},
        {"r1c1", NavPress::Right, "r1c2"}, {"r0c0", NavPress::Up, "r0c0"},   {"r0c0", NavPress::Left, "r0c0"},
        {"r2c2", NavPress::Down, "r2c2"},  {"r2c2", NavPress::Right, "r2c2"}, {"r0c2", NavPress::Down, "r1c2"},
        {"r2c0", NavPress::Right, "r2c1"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.from) + " -> " + m.to);
        // Walk there from the top-left first, as a player would.
        while (focus() != "r0c0") nav(focus()[1] != '0' ? NavPress::Up : NavPress::Left);
        // The digits of the name give the steps: character 1 is the row and character 3 the
        // column. For "r2c1" that is two presses Down and one Right, counted from r0c0.
        const std::string target = m.from;
        for (int r = 0; r < target[1] - '0'; ++r) nav(NavPress::Down);
        for (int c = 0; c < target[3] - '0'; ++c) nav(NavPress::Right);
        ASSERT_EQ(focus(), m.from);
        nav(m.press);
        EXPECT_EQ(focus(), m.to);
    }
    EXPECT_TRUE(probe.calls.empty()) << "moving presses nothing";
}

TEST_F(Focus, onAnIrregularLayoutTheNearestButtonThatWayWins) {
    // A panel: three small buttons in a row up top, three large ones along the bottom, and a
    // narrow one off to the right between them.
    button(canvas, "tilt", {300, 450, 180, 90});
    button(canvas, "pads", {500, 450, 180, 90});
    button(canvas, "wheel", {700, 450, 180, 90});
    button(canvas, "home", {280, 200, 200, 100});
    button(canvas, "retry", {540, 200, 200, 100});
    button(canvas, "resume", {800, 200, 200, 100});
    // Lies above resume as well as to its right. Between centres, side is 240 across and 120 up
    // from resume, wheel 110 across and 245 up: both about 268 away. Up must still choose wheel,
    // so straight distance between centres does not settle it.
    button(canvas, "side", {1100, 330, 80, 80});
    find("resume").mainButton = true;
    frame();
    ASSERT_EQ(focus(), "resume");
    // The moves form one chain: each starts where the one before it ended, so the first wrong step
    // ends the test at the next assert.
    const Move moves[] = {
        {"resume", NavPress::Up, "wheel"},  {"wheel", NavPress::Left, "pads"},  {"pads", NavPress::Down, "retry"},
        {"retry", NavPress::Right, "resume"}, {"resume", NavPress::Right, "side"}, {"side", NavPress::Left, "resume"},
        {"resume", NavPress::Left, "retry"}, {"retry", NavPress::Left, "home"},  {"home", NavPress::Up, "tilt"},
        {"tilt", NavPress::Down, "home"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.from) + " -> " + m.to);
        ASSERT_EQ(focus(), m.from);
        nav(m.press);
        EXPECT_EQ(focus(), m.to);
    }
}

// Everything between "a" and the right edge at y 300 is ruled out for a different reason. "b" sits
// lower and out of line, so a Right that reaches it has passed over all of them.
TEST_F(Focus, movesSkipHiddenDisabledCoveredAndUnnavigableButtonsAndOnesWithNothingToPress) {
    button(canvas, "a", {100, 300, 150, 100});
    button(canvas, "hidden", {300, 300, 150, 100}).object().setActive(false);
    button(canvas, "disabled", {500, 300, 150, 100}).interactable = false;
    button(canvas, "steering", {700, 300, 150, 100}).navigable = false;
    // Gets a Button but no onClick binding, so there is nothing for Submit to press.
    auto& pedal = element(canvas, "pedal", {900, 300, 150, 100}).addComponent<Button>();  // hold-only
    (void)pedal;
    button(canvas, "covered", {1100, 300, 150, 100});
    // Spans 1080 to 1270 by 280 to 420, which covers the whole of "covered" at 1100 to 1250 by 300
    // to 400.
    element(canvas, "plate", {1080, 280, 190, 140});  // drawn over it, takes the pointer
    button(canvas, "b", {700, 100, 150, 100});
    frame();
    ASSERT_EQ(focus(), "a");
    nav(NavPress::Right);
    EXPECT_EQ(focus(), "b") << "the only reachable button to the right";
    nav(NavPress::Right);
    EXPECT_EQ(focus(), "b");
    // Asks for the candidates directly: the skipped buttons are not merely out of reach of Right,
    // they are not in the list.
    const std::vector<Button*> candidates = ui.focusCandidates();
    ASSERT_EQ(candidates.size(), 2u);
}

TEST_F(Focus, aButtonThatGoesAwayHandsTheFocusOn) {
    grid(canvas);
    frame();
    nav(NavPress::Right);
    ASSERT_EQ(focus(), "r0c1");
    // Losing its button sends the focus back to the starting rule, here the top-left button, and
    // not to a neighbour chosen by direction.
    find("r0c1").interactable = false;
    frame();
    EXPECT_EQ(focus(), "r0c0");
    find("r0c1").interactable = true;
    frame();
    EXPECT_EQ(focus(), "r0c0") << "a plain button coming back takes nothing";
}

// ---- pressing --------------------------------------------------------------------------------

TEST_F(Focus, submitPressesTheFocusedButtonAndTakesTheReturnShortcutOfTheSameFrame) {
    // Both the main button and the owner of the Return shortcut. The focus is then moved to
    // "back", so Submit and the shortcut point at different buttons and the recorded call tells
    // which one won.
    Button& play = button(canvas, "play", {800, 100, 200, 100});
    play.shortcut = "Return";
    play.mainButton = true;
    button(canvas, "back", {100, 100, 200, 100});
    frame();
    ASSERT_EQ(focus(), "play");
    nav(NavPress::Left);
    ASSERT_EQ(focus(), "back");
    // Return on a keyboard is a key and a Submit at once.
    input.setKey("Return", true);
    input.pressNavigation(NavPress::Submit);
    frame();
    // The extra frame shows that the shortcut was dropped and not just delayed. Letting go of the
    // key also makes the later Return a new press.
    input.setKey("Return", false);
    frame();
    EXPECT_EQ(probe.calls, Calls{"click back"});
    // A Return with no Submit (a script's key) still works the shortcut.
    probe.calls.clear();
    input.setKey("Return", true);
    frame();
    EXPECT_EQ(probe.calls, Calls{"click play"});
}

TEST_F(Focus, cancelPressesTheBackButtonAndTakesTheEscapeShortcutOfTheSameFrame) {
    Button& pause = button(canvas, "pause", {1100, 600, 100, 100});
    // Three buttons compete for this one press: pause has the Escape shortcut, resume is the back
    // button and home has the focus. The single recorded call shows that the back button takes
    // precedence.
    pause.shortcut = "Escape";
    pause.navigable = false;
    Object& panel = element(canvas, "Panel", {0, 0, 1280, 720});
    Button& resume = button(panel, "resume", {700, 200, 200, 100});
    resume.mainButton = resume.backButton = true;
    button(panel, "home", {300, 200, 200, 100});
    frame();
    ASSERT_EQ(focus(), "resume");
    nav(NavPress::Left);
    ASSERT_EQ(focus(), "home");
    input.setKey("Escape", true);
    input.pressNavigation(NavPress::Cancel);
    frame();
    EXPECT_EQ(probe.calls, Calls{"click resume"}) << "the back button, not the focused one nor the shortcut";
}

TEST_F(Focus, withoutABackButtonCancelDoesNothingAndEscapeKeepsItsShortcut) {
    Button& pause = button(canvas, "pause", {1100, 600, 100, 100});
    pause.shortcut = "Escape";
    // Lies left of pause in the same row and so takes the focus; a recorded "click pause" can then
    // come only from the shortcut.
    button(canvas, "map", {900, 600, 100, 100});
    frame();
    nav(NavPress::Cancel);
    EXPECT_TRUE(probe.calls.empty());
    // Cancel takes the Escape key away from shortcuts only when there is a back button to press.
    // Here there is none, so the key goes through.
    input.setKey("Escape", true);
    input.pressNavigation(NavPress::Cancel);
    frame();
    EXPECT_EQ(probe.calls, Calls{"click pause"});
}

TEST_F(Focus, thePointerPressesWhatItPointsAtAndLeavesTheFocusWhereItIs) {
    grid(canvas);
    frame();
    nav(NavPress::Down);
    ASSERT_EQ(focus(), "r1c0");
    // The point is inside r2c2, which covers 800 to 1000 by 100 to 200.
    pointer({850, 150}, true);  // r2c2
    pointer({850, 150}, false);
    EXPECT_EQ(probe.calls, Calls{"click r2c2"});
    EXPECT_EQ(focus(), "r1c0");
    nav(NavPress::Submit);
    EXPECT_EQ(probe.calls, (Calls{"click r2c2", "click r1c0"}));
}

// ---- following the screen --------------------------------------------------------------------

TEST_F(Focus, aPanelThatOpensOverTheScreenTakesTheFocusAndGivesItBackWhenItCloses) {
    grid(canvas);
    find("r2c1").mainButton = true;
    Object& panel = element(canvas, "Panel", {0, 0, 1280, 720});
    Button& next = button(panel, "next", {800, 100, 200, 100});
    next.mainButton = true;
    button(panel, "home", {200, 100, 200, 100});
    // Hidden for the first frame, so that the focus starts in the grid and the panel's main button
    // appears later.
    panel.setActive(false);
    frame();
    ASSERT_EQ(focus(), "r2c1");
    // Moves off the main button, so the last check can tell the two outcomes apart: closing the
    // panel returns to r2c1, the main button, and not to r1c1, where the focus was.
    nav(NavPress::Up);
    ASSERT_EQ(focus(), "r1c1");
    panel.setActive(true);
    frame();
    EXPECT_EQ(focus(), "next");
    nav(NavPress::Left);
    EXPECT_EQ(focus(), "home");
    // r1c0 lies straight above home and would be the next stop if the panel did not cover it.
    nav(NavPress::Up);
    EXPECT_EQ(focus(), "home") << "the grid beneath is covered";
    panel.setActive(false);
    frame();
    EXPECT_EQ(focus(), "r2c1") << "the screen beneath comes back with its main button";
}

TEST_F(Focus, aPanelThatOpensBesideTheFocusedButtonStillTakesTheFocusOnItsMainButton) {
    button(canvas, "left", {100, 300, 200, 100});
    // Starts at x 700, while "left" ends at 300. The old focus therefore stays visible and
    // pressable, and the move to "ok" is due to the main button appearing.
    Object& side = element(canvas, "Side", {700, 100, 500, 500});
    Button& ok = button(side, "ok", {150, 50, 200, 100});
    ok.mainButton = true;
    button(side, "more", {150, 300, 200, 100});
    side.setActive(false);
    frame();
    ASSERT_EQ(focus(), "left");
    side.setActive(true);
    frame();
    EXPECT_EQ(focus(), "ok") << "its screen appeared, though the old focus is still in view";
    nav(NavPress::Up);
    EXPECT_EQ(focus(), "more");
    // A further frame with "ok" still in view: a main button takes the focus when it appears, not
    // on every frame.
    frame();
    EXPECT_EQ(focus(), "more") << "a main button already in view takes nothing back";
}

TEST_F(Focus, anOpenDialogKeepsTheFocusInsideIt) {
    grid(canvas);
    Object& dialog = element(canvas, "Dialog", {400, 250, 480, 220});
    // Without this the plate could hide grid buttons by covering them. As it lets the pointer
    // through, keeping the focus inside is left to Modal.
    dialog.getComponent<Image>()->raycastTarget = false;  // the grid shows round it
    dialog.addComponent<Modal>();
    Button& yes = button(dialog, "yes", {260, 60, 200, 100});
    button(dialog, "no", {20, 60, 200, 100}).backButton = true;
    yes.mainButton = true;
    dialog.setActive(false);
    frame();
    ASSERT_EQ(focus(), "r0c0");
    dialog.setActive(true);
    frame();
    EXPECT_EQ(focus(), "yes");
    // Grid buttons lie outside the dialog in these directions, yet the focus must not leave "yes".
    // Left does move it, because "no" is inside the dialog too.
    for (NavPress p : {NavPress::Up, NavPress::Down, NavPress::Right}) {
        nav(p);
        EXPECT_EQ(focus(), "yes");
    }
    nav(NavPress::Left);
    EXPECT_EQ(focus(), "no");
    nav(NavPress::Cancel);
    EXPECT_EQ(probe.calls, Calls{"click no"});
}

TEST_F(Focus, theFocusRectangleIsTheFocusedButtonsOnScreen) {
    button(canvas, "only", {100, 200, 300, 120});
    // Set before the frame, so the rectangle is worked out for this size. At a scale of 2, for
    // example, {100, 200, 300, 120} becomes {200, 400, 600, 240} in screen pixels.
    input.setScreenSize(2560, 1440);
    frame();
    Rect r;
    // The result is asserted first, since r has meaning only when focusRect returns true.
    ASSERT_TRUE(ui.focusRect(r));
    const float s = canvas.getComponent<Canvas>()->scaleFor(2560, 1440);
    EXPECT_FLOAT_EQ(r.x, 100 * s);
    EXPECT_FLOAT_EQ(r.y, 200 * s);
    EXPECT_FLOAT_EQ(r.width, 300 * s);
    EXPECT_FLOAT_EQ(r.height, 120 * s);
}

}  // namespace
}  // namespace vt::test
