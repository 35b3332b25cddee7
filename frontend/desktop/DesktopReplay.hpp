#pragma once
// A replay played back in a window: the recorded inputs alone drive the game (the keyboard,
// pointer and pads reach it no more), at the recorded frame steps, paced as the display allows.
#include "frontend/Options.hpp"

namespace frontend {

// Returns the process exit code: 0 when the run ended as recorded; 2 for a replay that cannot be
// read, is from other game content, or ended otherwise (each said in one line).
int runDesktopReplay(const Options& options);

}  // namespace frontend
