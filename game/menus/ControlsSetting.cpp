/*
 * Lets the player rebind one cell of the controls table at a time. Choose puts a cell on hold in
 * waiting_ and tells the shared KeyBindings service, update then watches key and pad presses, and
 * bound saves an accepted one or reports a refused one. A wait ends through stopWaiting or Reset,
 * which both clear waiting_ and the service's waiting flag together. Captions are redrawn by show
 * from the service's bindings, not from a copy held here.
 */
#include "game/menus/ControlsSetting.hpp"

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/Controls.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"

namespace game {

using namespace menukit;

void ControlsSetting::declare(vt::TypeDecl<ControlsSetting>& d) {
    VT_FIELD(d, ControlsPanel);
    VT_FIELD(d, Cells);
    VT_FIELD(d, Status);
    VT_METHOD(d, Open);
    VT_METHOD(d, Choose);
    VT_METHOD(d, Reset);
    VT_METHOD(d, Back);
}
VT_DEFINE_TYPE(ControlsSetting)

namespace {
using controls::bindingsOf;
// Columns 0 and 1 index an action's keys; 2 and 3 become pads 0 and 1 once 2 is subtracted.
bool padColumn(int column) { return column >= 2; }
}  // namespace

void ControlsSetting::start() {
    const std::size_t cells = bindingsOf(world()).actions().size() * kColumns;
    // A mismatch is only logged, since show stops at whichever of the two counts is smaller.
    if (Cells.size() != cells)
        vt::Log::warning("ControlsSetting on " + object().path() + ": " + std::to_string(Cells.size()) +
                         " cells for " + std::to_string(cells));
    show();
}

void ControlsSetting::show() {
    const vt::KeyBindings& b = bindingsOf(world());
    shown_ = b.revision();
    for (std::size_t i = 0; i < Cells.size() && i < b.actions().size() * kColumns; ++i) {
        // Cell 6 is row 1, column 2, so it shows the first pad button of the second action.
        const vt::ActionBinding& bind = b.binding(int(i / kColumns));
        const int column = int(i % kColumns);
        std::string caption = padColumn(column) ? controls::shownPad(bind.pads[std::size_t(column - 2)])
                                                : controls::shown(bind.keys[std::size_t(column)]);
        if (int(i) == waiting_) caption = "...";
        setText(Cells[i], std::move(caption));
    }
}

void ControlsSetting::Open() {
    setActive(ControlsPanel, true);
    setText(Status, "");
    show();
}

void ControlsSetting::Choose(int index) {
    vt::KeyBindings& b = bindingsOf(world());
    if (index < 0 || index >= int(b.actions().size()) * kColumns) {
        vt::Log::error("ControlsSetting on " + object().path() + ": no cell " + std::to_string(index));
        return;
    }
    waiting_ = index;
    freshWait_ = true;
    b.setWaiting(true);
    const std::string& label = b.actions()[std::size_t(index / kColumns)].label;
    setText(Status, padColumn(index % kColumns) ? "PRESS A PAD BUTTON FOR " + label + " (ESC CANCELS)"
                                                : "PRESS A KEY FOR " + label + " (ESC CANCELS)");
    show();
}

void ControlsSetting::stopWaiting(std::string status) {
    waiting_ = -1;
    if (auto* b = world().findService<vt::KeyBindings>()) b->setWaiting(false);
    setText(Status, std::move(status));
    show();
}

// A result other than kBound is the index of the action that already holds the input. Either way
// the wait ends, so after a refusal the player has to choose the cell again.
void ControlsSetting::bound(int result, const std::string& name) {
    vt::KeyBindings& b = bindingsOf(world());
    // Taken before stopWaiting sets waiting_ to -1, as the status text still needs the row.
    const int action = waiting_ / kColumns;
    if (result != vt::KeyBindings::kBound) {
        stopWaiting(name + " IS ALREADY BOUND TO " + b.actions()[std::size_t(result)].label);
        return;
    }
    controls::store(world());
    stopWaiting(b.actions()[std::size_t(action)].label + ": " + name);
}

void ControlsSetting::update() {
    vt::KeyBindings& b = bindingsOf(world());
    if (b.revision() != shown_) show();
    if (waiting_ < 0) return;
    if (freshWait_) {
        // The key or button that chose the cell is not its binding.
        freshWait_ = false;
        // Taking the offered button here discards it, so the next update sees only a new press.
        b.takeOfferedPad();
        return;
    }
    const int action = waiting_ / kColumns, column = waiting_ % kColumns;
    const vt::Input* input = world().findService<vt::Input>();
    if (padColumn(column)) {
        if (input && !input->keysPressedThisFrame().empty()) {
            // Any key gives up the wait for a button; Escape is the one the screen names.
            stopWaiting("");
            return;
        }
        if (auto button = b.takeOfferedPad())
            bound(b.bindPad(action, column - 2, *button), controls::shownPad(*button));
        return;
    }
    // While a key is awaited, a pad press is taken and dropped unless the button belongs to
    // MenuBack, which cancels.
    if (auto button = b.takeOfferedPad()) {
        const std::vector<int> holders = b.actionsOfPad(*button);
        for (int h : holders)
            if (h == controls::MenuBack) {
                stopWaiting("");
                return;
            }
    }
    if (!input) return;
    for (const std::string& key : input->keysPressedThisFrame()) {
        if (key == "Escape") {
            stopWaiting("");
            return;
        }
        if (!controls::bindable(key)) continue;
        bound(b.bindKey(action, column, key), controls::shown(key));
        // One key settles the wait; going on would bind a second key pressed in the same frame
        // with no cell waiting.
        return;
    }
}

void ControlsSetting::onDisable() {
    // Left waiting, the router would keep the keys from the game.
    if (waiting_ >= 0) stopWaiting("");
}

void ControlsSetting::Reset() {
    vt::KeyBindings& b = bindingsOf(world());
    waiting_ = -1;
    b.setWaiting(false);
    b.restoreDefaults();
    controls::store(world());
    setText(Status, "DEFAULTS RESTORED");
    show();
}

void ControlsSetting::Back() {
    // With a cell waiting, the first press only cancels and a second closes the panel.
    if (waiting_ >= 0) {
        stopWaiting("");
        return;
    }
    setActive(ControlsPanel, false);
}

}  // namespace game
