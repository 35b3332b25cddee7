#pragma once
// Which keys and pad buttons work which of the game's actions. The game lists its actions, each
// with the key the game itself reads for it; the front ends' input router looks up the keys and
// buttons the player presses here and feeds the action's own key, so the game, its input scripts
// and its replays keep naming one key per action whatever the player has bound.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Service.hpp"
#include "platform/input/Input.hpp"

namespace vt {

// A pad's buttons, numbered as in the standard layout of the browser's gamepad API (6 and 7 are
// the analogue triggers, which drive and brake; 16 the maker's logo button).
enum class PadButton : std::uint8_t {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    LeftShoulder = 4,
    RightShoulder = 5,
    Back = 8,
    Start = 9,
    LeftStick = 10,
    RightStick = 11,
    Up = 12,
    Down = 13,
    Left = 14,
    Right = 15,
};
inline constexpr int kPadButtonSlots = 16;
inline constexpr int kNoPadButton = -1;

// The name a button goes by on screen and in the save ("A", "RB", "D-PAD UP"); empty for a
// number that is not a bindable button.
std::string_view padButtonName(int button);
std::optional<int> padButtonByName(std::string_view name);
// Every bindable button, in the order the layout numbers them.
const std::vector<int>& padButtons();

inline constexpr int kBindingSlots = 2;

struct InputAction {
    std::string label;            // as the controls screen shows it
    std::string key;              // the key the game reads while the action is held; empty: none
    std::optional<NavPress> nav;  // a menu action's focus press
    int group = 0;                // actions of one group never share a key or a button
    std::array<std::string, kBindingSlots> defaultKeys;
    std::array<int, kBindingSlots> defaultPads{kNoPadButton, kNoPadButton};
};

struct ActionBinding {
    std::array<std::string, kBindingSlots> keys;
    std::array<int, kBindingSlots> pads{kNoPadButton, kNoPadButton};
};

class KeyBindings : public Service {
public:
    explicit KeyBindings(World&) {}

    // The actions, each bound to its defaults.
    void setActions(std::vector<InputAction> actions);
    const std::vector<InputAction>& actions() const { return actions_; }
    const ActionBinding& binding(int action) const { return bindings_.at(std::size_t(action)); }

    static constexpr int kBound = -1;
    // Binds one slot of an action. A key or button that another action of its group holds is
    // refused: the result is that action's index. The action's own other slot gives it up.
    // An empty key or kNoPadButton clears the slot.
    int bindKey(int action, int slot, std::string_view key);
    int bindPad(int action, int slot, int button);
    void restoreDefaults();
    // Who holds a key or button in the group; kBound (-1) when none does.
    int holderOfKey(int group, std::string_view key) const;
    int holderOfPad(int group, int button) const;

    // Every action bound to the key (or button), in the order of the list.
    std::vector<int> actionsOfKey(std::string_view key) const;
    std::vector<int> actionsOfPad(int button) const;
    // A key some action reads, or holds by default: pressed while no action holds it, it is
    // dropped, so a key bound away stops working its old action.
    bool spokenFor(std::string_view key) const;

    // While the controls screen waits for a key or button: the router then feeds keys as the
    // keyboard names them, works no action and moves no focus, and hands the pads' first new
    // button here.
    void setWaiting(bool waiting);
    bool waiting() const { return waiting_; }
    void offerPad(int button);
    std::optional<int> takeOfferedPad();

    // Grows at every change of a binding, so a screen can tell when to show them again.
    unsigned revision() const { return revision_; }

private:
    std::vector<InputAction> actions_;
    std::vector<ActionBinding> bindings_;
    bool waiting_ = false;
    std::optional<int> offered_;
    unsigned revision_ = 0;
};

}  // namespace vt
