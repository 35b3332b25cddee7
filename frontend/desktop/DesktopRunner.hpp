#pragma once
// The desktop front end's entry point: a window onto the session's world.
#include "frontend/Options.hpp"

namespace frontend {

// Plays in a window until it closes or the game quits. With --screenshot FILE --frames N it
// draws N frames of 1/60 s each (so the picture does not depend on the machine's speed),
// writes the PNG and returns. Returns the process exit code.
int runDesktop(const Options& options);

}  // namespace frontend
