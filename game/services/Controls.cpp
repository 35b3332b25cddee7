/*
 * Builds the list of driving and menu actions and moves their key and pad bindings between the
 * settings store and the world's KeyBindings. An action's place in the list is its index
 * everywhere here: in the stored names, in the bindings and in the Action enum. Loading first
 * works out what each slot wants, then clears every slot and binds them in order, so an earlier
 * action wins a conflict. The remaining functions turn bindings into text for display, and
 * bindingsOf loads on first use.
 */
#include "game/services/Controls.hpp"

#include <algorithm>
#include <cctype>

#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/settings/Settings.hpp"

namespace game::controls {

namespace {
using vt::NavPress;
using P = vt::PadButton;
constexpr int none = vt::kNoPadButton;

// The first key does two jobs: it is slot 0's default and also the fixed .key of the action, which
// stays the same when the player rebinds the slot.
vt::InputAction driving(const char* label, const char* key, const char* key2, int pad, int pad2 = none) {
    return {.label = label,
            .key = key,
            .nav = std::nullopt,
            .group = kDriving,
            .defaultKeys = {key, key2},
            .defaultPads = {pad, pad2}};
}

// Here .key comes from uiKey, apart from the default keys, and is empty unless given; the focus
// press in .nav is what the action does.
vt::InputAction menu(const char* label, NavPress nav, const char* key, const char* key2, int pad,
                     int pad2 = none, const char* uiKey = "") {
    return {.label = label,
            .key = uiKey,
            .nav = nav,
            .group = kMenus,
            .defaultKeys = {key, key2},
            .defaultPads = {pad, pad2}};
}

// Slot 0 and the second slot live in separate key families: NITRO is action 5, so its slots are
// "BindKey5" and "BindKeyAlt5".
vt::IndexedKey<std::string_view> keyOf(int action, int slot) {
    return slot == 0 ? keys::BindKey(action) : keys::BindKeyAlt(action);
}
vt::IndexedKey<std::string_view> padOf(int action, int slot) {
    return slot == 0 ? keys::BindPad(action) : keys::BindPadAlt(action);
}

// Not a value any store writes, so a read that returns it found the key stored as a number.
constexpr std::string_view kNotText = "\x01";
}  // namespace

// The order must match the Action enum, since keyFor indexes with it. The same key or button may
// stand in both groups, as "Up" does for THROTTLE and MENU UP, but must not serve two actions of
// one group.
std::vector<vt::InputAction> actions() {
    return {
        driving("THROTTLE", "Up", "W", int(P::Up)),
        driving("BRAKE / REVERSE", "Down", "S", int(P::Down)),
        driving("STEER LEFT", "Left", "A", int(P::Left)),
        driving("STEER RIGHT", "Right", "D", int(P::Right)),
        driving("HANDBRAKE", "Space", "", int(P::B)),
        driving("NITRO", "Left Shift", "Right Shift", int(P::X), int(P::RightShoulder)),
        driving("CAMERA", "C", "", int(P::Y)),
        driving("PAUSE", "Escape", "", int(P::Start), int(P::Back)),
        driving("PHOTO", "P", "", none),
        driving("CLEAN SCREEN", "Q", "", none),
        driving("GET IN / OUT", "E", "", none),
        menu("MENU UP", NavPress::Up, "Up", "", int(P::Up)),
        menu("MENU DOWN", NavPress::Down, "Down", "", int(P::Down)),
        menu("MENU LEFT", NavPress::Left, "Left", "", int(P::Left)),
        menu("MENU RIGHT", NavPress::Right, "Right", "", int(P::Right)),
        // Return is also the key of the main buttons' shortcuts, so this presses them too. The back
        // press holds no Escape: that key is PAUSE's, and every button with it for a shortcut
        // but the pause buttons is a back button.
        menu("MENU PRESS", NavPress::Submit, "Return", "Keypad Enter", int(P::A), none, "Return"),
        menu("MENU BACK", NavPress::Cancel, "Escape", "", int(P::B), int(P::Back)),
    };
}

bool bindable(std::string_view key) { return vt::isKeyName(key) && key != "Escape" && key != "F11"; }

// The cast matters: toupper is undefined for a negative char. "Left Shift" becomes "LEFT SHIFT".
std::string shown(std::string_view key) {
    if (key.empty()) return "-";
    std::string s(key);
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string shownPad(int button) {
    const std::string_view name = vt::padButtonName(button);
    return name.empty() ? "-" : std::string(name);
}

void load(vt::World& world) {
    auto& bindings = world.service<vt::KeyBindings>();
    // Comes before the settings check, so a world without a store still has its actions.
    bindings.setActions(actions());
    const vt::Settings* settings = world.findService<vt::Settings>();
    if (!settings) return;
    const std::vector<vt::InputAction>& list = bindings.actions();

    // What the store holds where it holds it well, the defaults elsewhere.
    std::vector<vt::ActionBinding> wanted(list.size());
    auto read = [&](const vt::IndexedKey<std::string_view>& key,
                    const std::string& label) -> std::optional<std::string> {
        // A key never written and one stored empty differ: with no "BindKeyAlt5" NITRO keeps Right
        // Shift there, while a stored empty text leaves that slot with no key.
        if (!settings->has(key.name)) return std::nullopt;
        std::string v = settings->getString(key.name, kNotText);
        if (v == kNotText) {
            vt::Log::warning("stored binding " + key.name + " is not text; " + label +
                             " keeps its default there");
            return std::nullopt;
        }
        return v;
    };
    for (std::size_t a = 0; a < list.size(); ++a) {
        for (int s = 0; s < vt::kBindingSlots; ++s) {
            const auto slot = std::size_t(s);
            wanted[a].keys[slot] = list[a].defaultKeys[slot];
            wanted[a].pads[slot] = list[a].defaultPads[slot];
            const auto key = keyOf(int(a), s);
            if (auto v = read(key, list[a].label)) {
                // Escape can be no binding the screen makes, but it is PAUSE's and MENU BACK's own.
                const bool own = std::find(list[a].defaultKeys.begin(), list[a].defaultKeys.end(), *v) !=
                                 list[a].defaultKeys.end();
                // Empty is accepted as a choice of no key. The action's own defaults pass as well,
                // so Escape loads for PAUSE but is refused for THROTTLE.
                if (v->empty() || bindable(*v) || own)
                    wanted[a].keys[slot] = *v;
                else
                    vt::Log::warning("stored binding " + key.name + " names no key the game binds (\"" + *v +
                                     "\"); " + list[a].label + " keeps its default there");
            }
            const auto pad = padOf(int(a), s);
            if (auto v = read(pad, list[a].label)) {
                if (v->empty())
                    wanted[a].pads[slot] = vt::kNoPadButton;
                else if (auto b = vt::padButtonByName(*v))
                    wanted[a].pads[slot] = *b;
                else
                    vt::Log::warning("stored binding " + pad.name + " names no pad button (\"" + *v +
                                     "\"); " + list[a].label + " keeps its default there");
            }
        }
    }
    // Bound in order; a slot that takes what an earlier one holds is a damaged save (the screen
    // never stores one), and goes back to its default, or to none when that is taken too.
    for (std::size_t a = 0; a < list.size(); ++a) {
        // Every slot is emptied before any is bound, so a refusal below can only come from a slot
        // this load has already filled. Otherwise two actions that had swapped keys would block
        // each other.
        bindings.bindKey(int(a), 0, "");
        bindings.bindKey(int(a), 1, "");
        bindings.bindPad(int(a), 0, vt::kNoPadButton);
        bindings.bindPad(int(a), 1, vt::kNoPadButton);
    }
    for (std::size_t a = 0; a < list.size(); ++a) {
        for (int s = 0; s < vt::kBindingSlots; ++s) {
            const auto slot = std::size_t(s);
            const std::string& k = wanted[a].keys[slot];
            // If "BindKey1" holds "Up" and THROTTLE has its defaults, BRAKE is refused and falls
            // back to "Down".
            if (bindings.bindKey(int(a), s, k) != vt::KeyBindings::kBound) {
                const int holder = bindings.holderOfKey(list[a].group, k);
                vt::Log::warning("stored binding " + keyOf(int(a), s).name + " (\"" + k + "\") is " +
                                 list[std::size_t(holder)].label + "'s already; " + list[a].label +
                                 " takes its default there");
                // The result is ignored on purpose of the clearing above: if THROTTLE was stored
                // with "Down", BRAKE's default is refused too and its slot stays empty.
                bindings.bindKey(int(a), s, list[a].defaultKeys[slot]);
            }
            const int b = wanted[a].pads[slot];
            // Pads follow the same rule as keys, and conflicts are again looked up within the
            // action's group.
            if (bindings.bindPad(int(a), s, b) != vt::KeyBindings::kBound) {
                const int holder = bindings.holderOfPad(list[a].group, b);
                vt::Log::warning("stored binding " + padOf(int(a), s).name + " (\"" + shownPad(b) +
                                 "\") is " + list[std::size_t(holder)].label + "'s already; " +
                                 list[a].label + " takes its default there");
                bindings.bindPad(int(a), s, list[a].defaultPads[slot]);
            }
        }
    }
}

// Writes slots that still hold their defaults too, so after this a load finds every key present
// and no longer falls back for absent ones. An unbound pad slot is stored as an empty name, which
// load reads as none.
void store(vt::World& world) {
    auto* settings = world.findService<vt::Settings>();
    auto* bindings = world.findService<vt::KeyBindings>();
    if (!settings || !bindings) return;
    for (std::size_t a = 0; a < bindings->actions().size(); ++a) {
        const vt::ActionBinding& b = bindings->binding(int(a));
        for (int s = 0; s < vt::kBindingSlots; ++s) {
            settings->set(keyOf(int(a), s), b.keys[std::size_t(s)]);
            settings->set(padOf(int(a), s), vt::padButtonName(b.pads[std::size_t(s)]));
        }
    }
}

vt::KeyBindings& bindingsOf(vt::World& world) {
    auto& b = world.service<vt::KeyBindings>();
    // An empty list marks bindings not yet loaded. load fills it even without a store, so later
    // calls skip this and keep bindings changed since.
    if (b.actions().empty()) load(world);
    return b;
}

std::string keyFor(const vt::KeyBindings& bindings, Action action) {
    // Covers bindings whose actions were not installed, where any index would be out of range.
    if (int(action) >= int(bindings.actions().size())) return "-";
    // Slot 0 is preferred; the second key is returned only when the first is empty.
    for (const std::string& k : bindings.binding(action).keys)
        if (!k.empty()) return k;
    return "-";
}

}  // namespace game::controls
