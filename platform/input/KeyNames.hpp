#pragma once
// The names the input goes by. Keys are SDL's names for them ("Up", "Left Shift", "A", "F5",
// "Keypad 1"), the same on every front end; the axes that can be set directly are the two a
// stick or a bot drives.
#include <string_view>

namespace vt {

bool isKeyName(std::string_view name);
bool isAxisName(std::string_view name);

}  // namespace vt
