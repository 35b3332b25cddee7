#pragma once
// The game's actions as the player binds them on SETTINGS > CONTROLS: the driving actions, each
// holding the key the game reads for it, and the menu actions, each a focus press. Their order is
// the index of their stored keys ("BindKey" + action...), so new actions go at the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyBindings.hpp"

namespace vt {
class World;
}

namespace game::controls {

enum Action {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Nitro,
    Camera,
    Pause,
    Photo,
    CleanScreen,
    GetInOut,
    MenuUp,
    MenuDown,
    MenuLeft,
    MenuRight,
    MenuPress,
    MenuBack,
    ActionCount
};
// Driving and menus are never worked at once, so one key may serve one action of each.
inline constexpr int kDriving = 0, kMenus = 1;

std::vector<vt::InputAction> actions();
// Escape cancels the wait for a key and F11 belongs to the window: neither can be bound.
bool bindable(std::string_view key);
// The binding of one slot as the screen shows it: a key's name in capitals, a pad button's name,
// "-" for none.
std::string shown(std::string_view key);
std::string shownPad(int button);

// Installs the actions on the world's bindings and binds what the store holds. A stored value
// that is not text, names no key or button, or takes what an earlier action holds, leaves that
// slot at its default (or empty, when another holds the default too) with one log line; the store
// keeps it as it is.
void load(vt::World& world);
// Writes every slot of every action.
void store(vt::World& world);
// The world's bindings, loaded first in a world whose front end has not (tests, tools).
vt::KeyBindings& bindingsOf(vt::World& world);
// The first key bound to an action, by SDL's name; "-" when it has none.
std::string keyFor(const vt::KeyBindings& bindings, Action action);

}  // namespace game::controls
