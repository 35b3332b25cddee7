#include "frontend/CrashHandler.hpp"

#include <execinfo.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/core/Log.hpp"

namespace frontend {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGABRT: return "SIGABRT";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        default: return "an unexpected signal";
    }
}

void put(const char* s) {
    std::size_t left = std::strlen(s);
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, s, left);
        if (n <= 0) return;
        s += n;
        left -= std::size_t(n);
    }
}

void onFatalSignal(int sig) {
    // Digits by hand: no formatting function is async-signal-safe.
    char number[12];
    int i = sizeof number - 1;
    number[i] = '\0';
    int v = sig;
    do {
        number[--i] = char('0' + v % 10);
        v /= 10;
    } while (v > 0 && i > 0);
    put("error: the game crashed on ");
    put(signalName(sig));
    put(" (signal ");
    put(number + i);
    put("); backtrace:\n");
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    ::backtrace_symbols_fd(frames, n, STDERR_FILENO);

    // Die of the same signal with its default action, so the exit status still says why.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t unblock;
    ::sigemptyset(&unblock);
    ::sigaddset(&unblock, sig);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);  // only if the default action somehow returned
}

}  // namespace

bool installCrashHandler() {
    static bool installed = false;
    if (installed) return true;
    // The first backtrace loads the unwinder, which allocates: do it now, not inside the handler.
    void* warm[4];
    (void)::backtrace(warm, 4);

    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    if (::sigaltstack(&ss, nullptr) != 0)
        vt::Log::warning("crash handler: no separate signal stack, a stack overflow will go unreported");

    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    ::sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (int sig : kSignals) {
        if (::sigaction(sig, &sa, nullptr) != 0) {
            vt::Log::error(std::string("crash handler: could not install the handler for ") + signalName(sig));
            return false;
        }
    }
    installed = true;
    return true;
}

}  // namespace frontend
