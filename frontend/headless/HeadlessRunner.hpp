#pragma once
// The game without a window: a fixed frame step, an optional bot and input script. A level run
// prints one JSON object with the outcome; a scene run prints milliseconds a frame.
#include <iosfwd>

#include "frontend/Options.hpp"

namespace frontend {

int runHeadless(const Options& options, std::ostream& out);

}  // namespace frontend
