#pragma once
// The page's keys by the names the desktop gives them: a KeyboardEvent.code ("KeyW", "ArrowUp",
// "ShiftRight") as SDL 2 names the key in that place on a US layout ("W", "Up", "Right Shift").
// Apart from the page's other code, so that the window's build checks it too.
#include <string>
#include <string_view>

namespace frontend {

// Empty for a code the game has no name for.
std::string pageKeyName(std::string_view code);

}  // namespace frontend
