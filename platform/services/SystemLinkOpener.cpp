/*
 * Opens links outside the game: in a browser build through window.open, elsewhere by starting a
 * program with the link as its one argument. A started program runs beside the game, and its pid
 * stays in children_ until poll or waitAll has collected its exit status. Without that, ended
 * programs would remain as zombies.
 */
#include "platform/services/SystemLinkOpener.hpp"

#include "platform/core/Log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace vt {

// A page has no programs to start: the browser opens the link in a tab of its own.
SystemLinkOpener::SystemLinkOpener(std::string program) : program_(std::move(program)) {}
SystemLinkOpener::~SystemLinkOpener() = default;
bool SystemLinkOpener::open(const std::string& link) {
    // The result of window.open is not read, so true means only that the browser was asked.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, link.c_str());
    return true;
}
void SystemLinkOpener::poll() {}
void SystemLinkOpener::waitAll() {}

}  // namespace vt

#else
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vt {

SystemLinkOpener::SystemLinkOpener(std::string program) : program_(std::move(program)) {}

// Collects what has ended without waiting, so a program still running outlives this object.
SystemLinkOpener::~SystemLinkOpener() { poll(); }

bool SystemLinkOpener::open(const std::string& link) {
    poll();
    // argv takes pointers to writable text, hence the copies, which must live until the spawn call
    // returns.
    std::string program = program_;
    std::string argument = link;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // A bare name is searched for in PATH; one with a '/' is used as a path.
    const int err = program_.find('/') == std::string::npos
                        ? posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ)
                        : posix_spawn(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::error("open link: cannot start " + program_ + ": " + std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SystemLinkOpener::poll() {
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        const pid_t r = waitpid(children_[i], &status, WNOHANG);
        // Still running, or the call was interrupted: keep the pid for the next poll.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::warning("open link: " + program_ + " ended with status " + std::to_string(WEXITSTATUS(status)));
        // The next pid moves into slot i, so i is not advanced.
        children_.erase(children_.begin() + std::ptrdiff_t(i));
    }
}

void SystemLinkOpener::waitAll() {
    for (pid_t pid : children_) {
        int status = 0;
        // Blocks until this child ends, starting again when a signal interrupts the wait.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            Log::warning("open link: " + program_ + " ended with status " + std::to_string(WEXITSTATUS(status)));
    }
    children_.clear();
}

}  // namespace vt
#endif
