// An open dialog takes every press: its own shortcuts and controls work, nothing beneath it does.
#include <gtest/gtest.h>

#include <optional>

#include "UiProbe.hpp"
#include "platform/ui/Modal.hpp"

namespace vt::test {
namespace {

using Calls = std::vector<std::string>;

// A completion panel with its Return and Escape buttons, a HUD canvas drawn above it, and a
// dialog over the panel with a Return and an Escape button of its own.
class DialogOverPanel : public UiFixture {
protected:
    // These members initialise in the order they are declared, and later ones use earlier ones as
    // parents, so the order matters. It also sets the stacking: the dialog is created after next
    // and pause, which puts it above them on the same canvas.
    Object& canvas = makeCanvas("Canvas").object();
    Button& next = shortcutButton(canvas, "next", {100, 100, 200, 100}, "Return");
    Button& pause = shortcutButton(canvas, "pause", {100, 400, 100, 100}, "Escape");
    Object& dialog = element(canvas, "Dialog", {500, 200, 500, 300});
    Modal& modal = dialog.addComponent<Modal>();
    Button& yes = shortcutButton(dialog, "yes", {50, 50, 150, 80}, "Return");
    Button& no = shortcutButton(dialog, "no", {250, 50, 150, 80}, "Escape");
    // Sort order 5 draws this canvas above the dialog's, which has 0. The HUD button therefore
    // shows that an open dialog blocks even what is drawn over it.
    Object& hudCanvas = makeCanvas("Hud", 5).object();
    Button& hud = shortcutButton(hudCanvas, "hud", {100, 600, 100, 80}, "Space");

    Button& shortcutButton(Object& parent, const std::string& name, Rect r, const char* key) {
        Button& b = button(parent, name, r);
        b.shortcut = key;
        return b;
    }
    // Press and release each get a frame of their own, so the UI sees the key go down and come up
    // again, and the next call counts as a new press.
    void key(const char* name) {
        input.setKey(name, true);
        frame();
        input.setKey(name, false);
        frame();
    }
    void click(Vec2 p) {
        pointer(p, true);
        pointer(p, false);
    }
};

struct PressCase {
    const char* what;
    const char* key;            // or else a click at `at`
    // Must be set whenever key is null, because the loop reads it without checking.
    std::optional<Vec2> at;
    bool dialogOpen;
    Calls calls;
};

TEST_F(DialogOverPanel, onlyTheOpenDialogAnswersKeysAndPresses) {
    // Points are in canvas units, while the dialog's buttons are placed relative to the dialog at
    // (500, 200). Yes therefore spans x 550 to 700 and y 250 to 330, which holds (600, 290).
    const Vec2 onNext{150, 150}, onPause{150, 450}, onYes{600, 290}, onNo{800, 290}, onHud{150, 640},
        onDialogBackground{700, 450}, nowhere{1200, 50};
    const PressCase cases[] = {
        {"Return answers yes", "Return", {}, true, {"click yes"}},
        {"Escape answers no", "Escape", {}, true, {"click no"}},
        {"a key only a button beneath has", "Space", {}, true, {}},
        {"a press on the panel's button", nullptr, onNext, true, {}},
        {"a press on the HUD drawn above", nullptr, onHud, true, {}},
        {"a press on yes", nullptr, onYes, true, {"click yes"}},
        {"a press on no", nullptr, onNo, true, {"click no"}},
        {"a press on the dialog's background", nullptr, onDialogBackground, true, {}},
        {"a press off every element", nullptr, nowhere, true, {}},
        {"Return with the dialog closed", "Return", {}, false, {"click next"}},
        {"Escape with the dialog closed", "Escape", {}, false, {"click pause"}},
        {"the HUD's key with the dialog closed", "Space", {}, false, {"click hud"}},
        {"a press on the panel's button with the dialog closed", nullptr, onNext, false, {"click next"}},
        {"a press on pause with the dialog closed", nullptr, onPause, false, {"click pause"}},
    };
    for (const PressCase& c : cases) {
        dialog.setActive(c.dialogOpen);
        // All cases share one fixture and one journal, so it is emptied before each press.
        // Otherwise a case would also see the clicks of those before it.
        probe.calls.clear();
        if (c.key) key(c.key);
        else click(*c.at);
        EXPECT_EQ(probe.calls, c.calls) << c.what;
    }
}

TEST_F(DialogOverPanel, theDialogCoversTheScreenForThePointerWhileOpen) {
    // No element lies at this point, yet it counts as UI while the dialog is open, so a press
    // there does not fall through to the game. Closing the dialog changes the answer at once,
    // without a frame in between.
    EXPECT_TRUE(ui.isOverUi({1200, 50}));
    EXPECT_EQ(ui.selectableAt({150, 150}), nullptr);
    EXPECT_EQ(ui.selectableAt({600, 290}), &yes);
    dialog.setActive(false);
    EXPECT_FALSE(ui.isOverUi({1200, 50}));
    EXPECT_EQ(ui.selectableAt({150, 150}), &next);
}

TEST_F(DialogOverPanel, aSwitchedOffMarkerMakesNoDialog) {
    // Only the component is switched off; the dialog object stays active and drawn. Its rect does
    // not reach any of the points pressed here, so the buttons outside it answer again.
    modal.setEnabled(false);
    key("Space");
    click({150, 150});
    click({150, 640});
    EXPECT_EQ(probe.calls, (Calls{"click hud", "click next", "click hud"}));
}

TEST_F(DialogOverPanel, ofTwoOpenDialogsTheTopmostAnswers) {
    Object& second = element(canvas, "Second", {100, 100, 300, 200});  // later: on top
    second.addComponent<Modal>();
    shortcutButton(second, "ok", {20, 20, 100, 60}, "Return");
    key("Return");
    // This point is also outside the second dialog's rect, which ends at x 400. The press is lost
    // because the lower dialog is blocked as a whole, not because something covers the button.
    click({600, 290});  // the first dialog's yes, beneath the second
    EXPECT_EQ(probe.calls, Calls{"click ok"});
}

}  // namespace
}  // namespace vt::test
