// A program that installs the crash handler and then dies the way its argument names, so a test
// can read what the handler left in the log.
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "frontend/CrashHandler.hpp"

namespace {
volatile int* nowhere = nullptr;
volatile int zero = 0;
volatile int seven = 7;

volatile bool deeper = true;

// Deep enough to run off the end of the stack; the flag keeps the compiler from calling it endless.
__attribute__((noinline)) int recurse(int depth) {
    volatile char pad[1024];
    pad[0] = char(depth);
    return deeper ? recurse(depth + 1) + pad[0] : pad[0];
}
}  // namespace

int main(int argc, char** argv) {
    if (!frontend::installCrashHandler()) return 3;
    const char* how = argc > 1 ? argv[1] : "";
    if (!std::strcmp(how, "null")) *nowhere = 1;
    if (!std::strcmp(how, "overflow")) return recurse(0);
    if (!std::strcmp(how, "abort")) std::abort();
    if (!std::strcmp(how, "divide")) return seven / zero;
    if (!std::strcmp(how, "bus")) std::raise(SIGBUS);
    if (!std::strcmp(how, "trap")) __builtin_trap();
    return 0;
}
