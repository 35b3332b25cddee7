// Registers the behaviour types of this subsystem with the type registry.
#include "menus/QuickStartMenu.hpp"

namespace game {
void registerMenusTypes() { (void)QuickStartMenu::staticType(); }
}  // namespace game
