#pragma once
// A fatal signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes one error line naming it and
// a backtrace to the log (stderr) before the process dies of it, so a crash in the field leaves
// something to find. The handler only uses async-signal-safe calls and runs on its own stack,
// so a stack overflow is reported too.
namespace frontend {

// Installs the handler for the fatal signals; later calls do nothing. Returns false (and logs
// why) when the handler could not be installed.
bool installCrashHandler();

}  // namespace frontend
