#pragma once
// The game without a window: a fixed frame step, an optional bot and input script. A level run
// prints one JSON object with the outcome, the links the game asked to open (none is opened)
// and whether the progress was saved; a scene run prints milliseconds a frame. A scene that
// fails to load ends either at once, with its errors as the outcome.
#include <iosfwd>

#include "frontend/Options.hpp"

namespace frontend {

inline constexpr int kExitOk = 0;
// The run went wrong: a scene did not load, or the progress was not saved.
inline constexpr int kExitFailed = 1;
// What the run was given is wrong: the input script, the hash file, the scene name.
inline constexpr int kExitUsage = 2;
// The data folder is not this run's: another running game holds it, or its lock cannot be taken.
inline constexpr int kExitFolderInUse = 3;

int runHeadless(const Options& options, std::ostream& out);

}  // namespace frontend
