/*
 * Keeps the player's key and pad bindings beside the game's action list, and answers which action
 * a press belongs to. Actions and bindings are parallel vectors joined by index, so setActions
 * must run before anything can be bound. A bind first looks for a holder in the action's group,
 * then writes through one rule shared by keys and pads, and raises the revision if it took effect.
 * One table of pad names also decides which buttons can be bound or offered.
 */
#include "platform/input/KeyBindings.hpp"

#include <algorithm>
#include <utility>

namespace vt {

namespace {
struct PadName {
    PadButton button;
    std::string_view name;
};
// A number absent here has no name, which makes bindPad refuse it and offerPad ignore it. The
// order is also the one padButtons returns.
constexpr PadName kPadNames[] = {
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::LeftShoulder, "LB"},
    {PadButton::RightShoulder, "RB"},
    {PadButton::Back, "BACK"},
    {PadButton::Start, "START"},
    {PadButton::LeftStick, "L3"},
    {PadButton::RightStick, "R3"},
    {PadButton::Up, "D-PAD UP"},
    {PadButton::Down, "D-PAD DOWN"},
    {PadButton::Left, "D-PAD LEFT"},
    {PadButton::Right, "D-PAD RIGHT"},
};
}  // namespace

std::string_view padButtonName(int button) {
    for (const PadName& p : kPadNames)
        if (int(p.button) == button) return p.name;
    return {};
}

// The match is exact and case-sensitive: "RB" gives 5, "rb" gives nothing.
std::optional<int> padButtonByName(std::string_view name) {
    for (const PadName& p : kPadNames)
        if (p.name == name) return int(p.button);
    return std::nullopt;
}

// Built on the first call and kept for the program's life, so the reference stays valid.
const std::vector<int>& padButtons() {
    static const std::vector<int> all = [] {
        std::vector<int> v;
        for (const PadName& p : kPadNames) v.push_back(int(p.button));
        return v;
    }();
    return all;
}

void KeyBindings::setActions(std::vector<InputAction> actions) {
    actions_ = std::move(actions);
    // Starts every action afresh, so earlier player bindings do not carry over to a new list.
    bindings_.assign(actions_.size(), ActionBinding{});
    restoreDefaults();
}

// Defaults go in without a holder check, so the action list itself must keep those of one group
// apart.
void KeyBindings::restoreDefaults() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        bindings_[i].keys = actions_[i].defaultKeys;
        bindings_[i].pads = actions_[i].defaultPads;
    }
    ++revision_;
}

int KeyBindings::holderOfKey(int group, std::string_view key) const {
    // Empty marks a free slot, not a key. Without this, clearing a slot would be refused whenever
    // another action of the group had a free one.
    if (key.empty()) return kBound;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].group == group &&
            std::find(bindings_[i].keys.begin(), bindings_[i].keys.end(), key) != bindings_[i].keys.end())
            return int(i);
    return kBound;
}

int KeyBindings::holderOfPad(int group, int button) const {
    if (button == kNoPadButton) return kBound;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].group == group &&
            std::find(bindings_[i].pads.begin(), bindings_[i].pads.end(), button) != bindings_[i].pads.end())
            return int(i);
    return kBound;
}

namespace {
// The shared rule of both devices: refused when another action of the group holds it; the
// action's own other slot lets go of it, so one key never fills both slots.
template <class T>
int bindSlot(std::vector<ActionBinding>& bindings, int action, int slot, const T& value, T none, int holder,
             std::array<T, kBindingSlots> ActionBinding::*slots) {
    // The holder may be the action itself, which is no conflict.
    if (holder != KeyBindings::kBound && holder != action) return holder;
    auto& mine = bindings[std::size_t(action)].*slots;
    // Clearing comes before writing, or the new value would be wiped too. With keys "W" and "Up",
    // binding "Up" to slot 0 first leaves "W" and empty, then "Up" and empty.
    for (T& v : mine)
        if (v == value) v = none;
    mine[std::size_t(slot)] = value;
    return KeyBindings::kBound;
}
}  // namespace

int KeyBindings::bindKey(int action, int slot, std::string_view key) {
    // An action or slot out of range changes nothing and also returns kBound, with the revision
    // left alone.
    if (action < 0 || action >= int(actions_.size()) || slot < 0 || slot >= kBindingSlots) return kBound;
    const int holder = holderOfKey(actions_[std::size_t(action)].group, key);
    const int r = bindSlot<std::string>(bindings_, action, slot, std::string(key), std::string(), holder,
                                        &ActionBinding::keys);
    if (r == kBound) ++revision_;
    return r;
}

int KeyBindings::bindPad(int action, int slot, int button) {
    if (action < 0 || action >= int(actions_.size()) || slot < 0 || slot >= kBindingSlots) return kBound;
    // Trigger number 6, for one, stops here; kNoPadButton passes, as it clears the slot.
    if (button != kNoPadButton && padButtonName(button).empty()) return kBound;
    const int holder = holderOfPad(actions_[std::size_t(action)].group, button);
    const int r = bindSlot<int>(bindings_, action, slot, button, kNoPadButton, holder, &ActionBinding::pads);
    if (r == kBound) ++revision_;
    return r;
}

// Looks across all groups, so one key can work several actions. An empty key gets no special case
// and matches each action with a free slot.
std::vector<int> KeyBindings::actionsOfKey(std::string_view key) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (std::find(bindings_[i].keys.begin(), bindings_[i].keys.end(), key) != bindings_[i].keys.end())
            out.push_back(int(i));
    return out;
}

std::vector<int> KeyBindings::actionsOfPad(int button) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (std::find(bindings_[i].pads.begin(), bindings_[i].pads.end(), button) != bindings_[i].pads.end())
            out.push_back(int(i));
    return out;
}

// Asks the action list, not the current bindings. If "Space" is a default and the player moves
// that action to "F", actionsOfKey finds nothing for "Space" but this still returns true.
bool KeyBindings::spokenFor(std::string_view key) const {
    return std::any_of(actions_.begin(), actions_.end(), [&](const InputAction& a) {
        return a.key == key ||
               std::find(a.defaultKeys.begin(), a.defaultKeys.end(), key) != a.defaultKeys.end();
    });
}

// Both starting and ending a wait discard an untaken offer, so an old press cannot answer a later
// wait. Take the button before ending the wait.
void KeyBindings::setWaiting(bool waiting) {
    waiting_ = waiting;
    offered_.reset();
}

void KeyBindings::offerPad(int button) {
    // The triggers (6, 7) drive; the page reports them as buttons too.
    if (waiting_ && !offered_ && !padButtonName(button).empty()) offered_ = button;
}

// Taking empties the offer, so a press is delivered once and, while still waiting, the next button
// can be offered.
std::optional<int> KeyBindings::takeOfferedPad() { return std::exchange(offered_, std::nullopt); }

}  // namespace vt
