#pragma once
// Presses of an input script: a button found by the handler it is bound to, or by its path.
#include <string_view>

namespace vt {
class World;
}

namespace frontend {

// "Type.Method": the first active, interactable button in scene order whose press calls that
// method on a behaviour of that type.
bool pressButtonBoundTo(vt::World& world, std::string_view handler);
// "/Canvas/Panel/Button": the button on that object, if it is active and interactable.
bool pressButtonAt(vt::World& world, std::string_view path);

}  // namespace frontend
