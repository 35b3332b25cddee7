// SETTINGS > CONTROLS and the stored bindings: a cell waits for its key or button and binds it, a
// key another action holds is refused by name, RESET, Escape, and what the store gives back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuRig.hpp"
#include "game/menus/ControlsSetting.hpp"
#include "game/services/Controls.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/ui/Text.hpp"

namespace game::test {
namespace {

namespace ctl = game::controls;
using vt::PadButton;
// Drives the key binding screen through a whole rebinding: choose a cell, wait a frame, give it a
// key or pad button, then check the cell's text, the status line, the live bindings and the stored
// names. ControlsPanel loads the bindings into the world before the screen exists, so its cells
// open on them. Keys arrive through Input and pad buttons through offerPad(), with a rig step
// after either for the screen to react. The StoredControls tests turn to load() itself: what was
// saved must come back unchanged, and damaged values must fall back without the save being
// touched.
constexpr int kCols = ControlsSetting::kColumns;

// Cells run row by row, one row per action: columns 0 and 1 are its keys, 2 and 3 its pad buttons.
// The constructor below fills Cells in this same order.
int cell(int action, int column) { return action * kCols + column; }

struct ControlsPanel {
    MenuRig rig;
    vt::Input& input = rig.world.service<vt::Input>();
    vt::KeyBindings& bindings = rig.world.service<vt::KeyBindings>();
    vt::Object& panel = rig.make("ControlsPanel");
    vt::Text& status = rig.make("Status").addComponent<vt::Text>();
    std::vector<vt::Text*> cells;
    ControlsSetting* screen = nullptr;

    ControlsPanel() {
        ctl::load(rig.world);
        screen = &panel.addComponent<ControlsSetting>();
        screen->ControlsPanel = &panel;
        screen->Status = &status;
        for (int i = 0; i < ctl::ActionCount * kCols; ++i) {
            cells.push_back(&rig.make("Cell" + std::to_string(i)).addComponent<vt::Text>());
            screen->Cells.emplace_back(cells.back());
        }
        rig.step();
    }
    // Holds the key for one frame and releases it in a second, so the key is no longer down when
    // the next step of a test begins.
    void press(const std::string& key) {
        input.setKey(key, true);
        rig.step();
        input.setKey(key, false);
        rig.step();
    }
    // Use this rather than Choose() alone when a key or button follows, as a key down in the
    // choosing frame is not taken.
    void choose(int index) {
        screen->Choose(index);
        rig.step();  // the frame of the press itself binds nothing
    }
    std::string shown(int index) const { return cells[std::size_t(index)]->text(); }
};

TEST(ControlsScreen, aChosenCellBindsTheNextKeyAndShowsAndStoresIt) {
    ControlsPanel p;
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 0)), "UP");
    EXPECT_EQ(p.shown(cell(ctl::Nitro, 1)), "RIGHT SHIFT");
    EXPECT_EQ(p.shown(cell(ctl::Handbrake, 1)), "-");
    EXPECT_EQ(p.shown(cell(ctl::Pause, 3)), "BACK");
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 2)), "D-PAD UP");

    p.input.setKey("Return", true);  // the key that chose the cell, still down as it starts waiting
    p.choose(cell(ctl::Throttle, 0));
    // Return was down through the choosing frame and must not end up bound; the wait is still open
    // afterwards.
    p.input.setKey("Return", false);
    EXPECT_EQ(p.screen->waitingCell(), cell(ctl::Throttle, 0));
    EXPECT_TRUE(p.bindings.waiting());
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 0)), "...");
    EXPECT_EQ(p.status.text(), "PRESS A KEY FOR THROTTLE (ESC CANCELS)");
    p.press("I");
    EXPECT_EQ(p.screen->waitingCell(), -1);
    EXPECT_FALSE(p.bindings.waiting()) << "the router gets the keys back";
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 0)), "I");
    EXPECT_EQ(p.status.text(), "THROTTLE: I");
    EXPECT_EQ(p.bindings.binding(ctl::Throttle).keys[0], "I");
    EXPECT_EQ(p.rig.settings.get(keys::BindKey(ctl::Throttle)), "I");

    p.choose(cell(ctl::Photo, 2));
    EXPECT_EQ(p.status.text(), "PRESS A PAD BUTTON FOR PHOTO (ESC CANCELS)");
    p.bindings.offerPad(int(PadButton::LeftShoulder));
    p.rig.step();
    EXPECT_EQ(p.shown(cell(ctl::Photo, 2)), "LB");
    EXPECT_EQ(p.rig.settings.get(keys::BindPad(ctl::Photo)), "LB");
}

// A refused cell keeps its old text and the wait ends. Up is held by both THROTTLE and MENU UP,
// yet MENU PRESS is refused in the name of MENU UP, because holders outside its own group do not
// count.
TEST(ControlsScreen, aKeyOrButtonAnotherActionOfItsGroupHoldsIsRefusedByName) {
    struct Case {
        int cell;
        const char* key;  // else the pad button
        int button;
        std::string status;
        std::string shownAfter;
    };
    const Case cases[] = {
        {cell(ctl::Brake, 0), "W", -1, "W IS ALREADY BOUND TO THROTTLE", "DOWN"},
        {cell(ctl::Camera, 2), nullptr, int(PadButton::B), "B IS ALREADY BOUND TO HANDBRAKE", "Y"},
        {cell(ctl::MenuPress, 1), "Up", -1, "UP IS ALREADY BOUND TO MENU UP", "KEYPAD ENTER"},
        // The menus and the driving are never worked at once: one key may serve one of each.
        {cell(ctl::MenuUp, 1), "W", -1, "MENU UP: W", "W"},
        {cell(ctl::Handbrake, 3), nullptr, int(PadButton::A), "HANDBRAKE: A", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A fresh panel per case, so that a binding made by one case cannot cause a refusal in the
        // next.
        ControlsPanel p;
        p.choose(c.cell);
        if (c.key)
            p.press(c.key);
        else
            p.bindings.offerPad(c.button), p.rig.step();
        EXPECT_EQ(p.status.text(), c.status);
        EXPECT_EQ(p.shown(c.cell), c.shownAfter);
        EXPECT_EQ(p.screen->waitingCell(), -1);
    }
    ControlsPanel p;
    p.choose(cell(ctl::Throttle, 1));
    // Up sits in THROTTLE's slot 0; as the holder is the same action, it moves to slot 1 and
    // leaves slot 0 empty, shown as a dash.
    p.press("Up");
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 1)), "UP") << "an action's own key moves to the slot chosen";
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 0)), "-");
}

TEST(ControlsScreen, escapeOrAPadsBackCancelsTheWaitAndChangesNothing) {
    ControlsPanel p;
    p.choose(cell(ctl::Camera, 0));
    p.press("Escape");
    EXPECT_EQ(p.screen->waitingCell(), -1);
    EXPECT_EQ(p.shown(cell(ctl::Camera, 0)), "C");
    EXPECT_EQ(p.status.text(), "");
    EXPECT_TRUE(p.panel.activeSelf()) << "Escape cancels the wait, it does not close the screen";

    p.choose(cell(ctl::Camera, 0));
    p.bindings.offerPad(int(PadButton::Back));  // MENU BACK's button
    p.rig.step();
    EXPECT_EQ(p.screen->waitingCell(), -1);
    p.choose(cell(ctl::Camera, 2));
    p.press("K");  // a key gives up the wait for a button
    EXPECT_EQ(p.screen->waitingCell(), -1);
    EXPECT_EQ(p.shown(cell(ctl::Camera, 2)), "Y");

    p.choose(cell(ctl::Camera, 0));
    // While a cell waits, Back() ends the wait and leaves the panel open; it takes a Back() with
    // no wait pending to close it, as below.
    p.screen->Back();
    EXPECT_EQ(p.screen->waitingCell(), -1);
    EXPECT_TRUE(p.panel.activeSelf());
    p.choose(cell(ctl::Camera, 0));
    p.panel.setActive(false);  // closed from outside while waiting
    EXPECT_FALSE(p.bindings.waiting()) << "no closed screen keeps the keys from the game";
    p.panel.setActive(true);
    // Closing the panel ended the wait for good: had it come back with the panel, this Back()
    // would cancel it and leave the panel open.
    p.screen->Back();
    EXPECT_FALSE(p.panel.activeSelf());
    EXPECT_EQ(p.bindings.binding(ctl::Camera).keys[0], "C");
}

TEST(ControlsScreen, resetPutsBackAndStoresEveryDefault) {
    ControlsPanel p;
    p.choose(cell(ctl::Throttle, 0));
    p.press("I");
    p.choose(cell(ctl::Nitro, 3));
    p.bindings.offerPad(int(PadButton::RightStick));
    p.rig.step();
    // Left waiting on purpose, so that Reset() has a pending wait to end as well as bindings to
    // put back.
    p.choose(cell(ctl::Brake, 0));
    p.screen->Reset();
    p.rig.step();
    EXPECT_EQ(p.status.text(), "DEFAULTS RESTORED");
    EXPECT_FALSE(p.bindings.waiting());
    const std::vector<vt::InputAction> defaults = ctl::actions();
    for (int a = 0; a < ctl::ActionCount; ++a) {
        SCOPED_TRACE(defaults[std::size_t(a)].label);
        EXPECT_EQ(p.bindings.binding(a).keys, defaults[std::size_t(a)].defaultKeys);
        EXPECT_EQ(p.bindings.binding(a).pads, defaults[std::size_t(a)].defaultPads);
    }
    EXPECT_EQ(p.shown(cell(ctl::Throttle, 0)), "UP");
    EXPECT_EQ(p.shown(cell(ctl::Nitro, 3)), "RB");
    // The defaults are written out by name, not left as missing keys. The store keeps the key's
    // own spelling, Up, where the cell shows UP.
    EXPECT_EQ(p.rig.settings.get(keys::BindKey(ctl::Throttle)), "Up");
    EXPECT_EQ(p.rig.settings.get(keys::BindPadAlt(ctl::Nitro)), "RB");
}

// Swaps the first keys of THROTTLE and BRAKE in steps, since a key held by the other is refused:
// BRAKE takes K, which frees Down for THROTTLE, which frees Up for BRAKE.
TEST(StoredControls, whatTheScreenStoredIsWhatTheNextRunBinds) {
    ControlsPanel p;
    p.choose(cell(ctl::Throttle, 0));
    p.press("Down");  // refused: BRAKE's
    p.choose(cell(ctl::Brake, 0));
    p.press("K");
    p.choose(cell(ctl::Throttle, 0));
    p.press("Down");  // free now: the two swapped by way of K
    p.choose(cell(ctl::Brake, 0));
    p.press("Up");
    p.choose(cell(ctl::MenuBack, 3));
    p.bindings.offerPad(int(PadButton::Start));
    p.rig.step();
    ASSERT_EQ(p.bindings.binding(ctl::Throttle).keys[0], "Down");
    ASSERT_EQ(p.bindings.binding(ctl::Brake).keys[0], "Up");

    // Stands for the next start: a new rig that is given nothing but the stored bindings.
    MenuRig next;
    for (int a = 0; a < ctl::ActionCount; ++a)
        for (const auto& key : {keys::BindKey(a), keys::BindKeyAlt(a), keys::BindPad(a), keys::BindPadAlt(a)})
            if (p.rig.settings.has(key.name)) next.settings.set(key, p.rig.settings.get(key));
    vt::LogCapture log;
    // THROTTLE's stored Down is also BRAKE's default. Loading must weigh the stored bindings
    // against each other, not against defaults that have been replaced, or it would log a
    // conflict.
    ctl::load(next.world);
    EXPECT_TRUE(log.lines().empty()) << "a swap the screen made is no conflict: "
                                     << (log.lines().empty() ? "" : log.lines()[0]);
    const vt::KeyBindings& b = next.world.service<vt::KeyBindings>();
    for (int a = 0; a < ctl::ActionCount; ++a) {
        EXPECT_EQ(b.binding(a).keys, p.bindings.binding(a).keys) << a;
        EXPECT_EQ(b.binding(a).pads, p.bindings.binding(a).pads) << a;
    }
}

TEST(StoredControls, aDamagedStoredBindingFallsBackToItsDefaultWithOneLineAndTheStoreKeepsIt) {
    struct Case {
        const char* name;
        void (*store)(vt::Settings&);
        std::string throttle;  // THROTTLE's first key once loaded
        std::string brake;     // BRAKE's first key
        // -1 is no button, which is also what PHOTO falls back to.
        int photoPad;          // PHOTO's first pad button
        std::size_t lines;
    };
    const Case cases[] = {
        {"a number", [](vt::Settings& s) { s.setInt(keys::BindKey(ctl::Throttle).name, 5); }, "Up", "Down",
         -1, 1},
        {"no key", [](vt::Settings& s) { s.set(keys::BindKey(ctl::Throttle), "Ä"); }, "Up", "Down", -1, 1},
        {"Escape", [](vt::Settings& s) { s.set(keys::BindKey(ctl::Throttle), "Escape"); }, "Up", "Down", -1,
         1},
        {"no button", [](vt::Settings& s) { s.set(keys::BindPad(ctl::Photo), "Z9"); }, "Up", "Down", -1, 1},
        {"a float pad", [](vt::Settings& s) { s.setFloat(keys::BindPad(ctl::Photo).name, 2.0f); }, "Up",
         "Down", -1, 1},
        {"taken", [](vt::Settings& s) { s.set(keys::BindKey(ctl::Brake), "W"); }, "Up", "Down", -1, 1},
        {"taken, and its default too",
         [](vt::Settings& s) {
             // THROTTLE keeps Down, so BRAKE cannot have it; BRAKE's default is Down as well,
             // which leaves it with no key, and the two failures give one line.
             s.set(keys::BindKey(ctl::Throttle), "Down");
             s.set(keys::BindKey(ctl::Brake), "Down");
         },
         "Down", "", -1, 1},
        {"empty is none", [](vt::Settings& s) { s.set(keys::BindKey(ctl::Throttle), ""); }, "", "Down", -1,
         0},
        {"a button", [](vt::Settings& s) { s.set(keys::BindPad(ctl::Photo), "R3"); }, "Up", "Down", 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuRig rig;
        // An unrelated value, there so the comparison at the end also shows that the rest of the
        // save is left alone.
        rig.settings.set(keys::BusTotalCoins, 950);
        c.store(rig.settings);
        // Taken after the damage is stored, so the damaged value itself must survive the load.
        const vt::SettingMap before = rig.settings.values();
        vt::LogCapture log;
        ctl::load(rig.world);
        const vt::KeyBindings& b = rig.world.service<vt::KeyBindings>();
        EXPECT_EQ(b.binding(ctl::Throttle).keys[0], c.throttle);
        EXPECT_EQ(b.binding(ctl::Brake).keys[0], c.brake);
        EXPECT_EQ(b.binding(ctl::Photo).pads[0], c.photoPad);
        EXPECT_EQ(b.binding(ctl::SteerLeft).keys[0], "Left") << "the other actions keep theirs";
        EXPECT_EQ(log.lines().size(), c.lines);
        EXPECT_EQ(rig.settings.values(), before) << "loading writes nothing over the save";
    }
}

}  // namespace
}  // namespace game::test
