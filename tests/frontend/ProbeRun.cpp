/*
 * Starts programs under a virtual X server through a shell command line and collects what they
 * print. The run-to-the-end calls build the command with xvfbCommand, and runCommand reads it
 * through popen and takes the program's status from a marker line. LiveGame forks the same kind of
 * command onto a pipe and reads it in small steps, so a test can wait for output and kill the game
 * midway. Its output grows just when readSome runs, which waitFor, kill and the constructor do.
 * Helpers for scratch folders and PNG files serve the tests that inspect results.
 */
#include "ProbeRun.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace frontend::test {

namespace {
// Wraps a word in single quotes, inside which the shell expands nothing. A single quote in the
// text closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}
}  // namespace

std::string findXvfbRun() {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The bound includes p.size() so that an empty entry after a trailing colon is still visited;
    // an empty entry in PATH means the current folder.
    while (start <= p.size()) {
        const std::size_t end = p.find(':', start);
        const std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / "xvfb-run";
        // With an error code, a folder that is missing or unreadable counts as no match instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

namespace {
constexpr const char* kExitLine = "vortrel test: program exit ";

std::string xvfbCommand(const std::string& program, const std::vector<std::string>& args,
                        const std::vector<std::pair<std::string, std::string>>& env, bool sayPid) {
    std::string cmd = "env";
    // The window and sound back-ends load system libraries (D-Bus, sound servers) that SDL
    // unloads again at exit, leaving allocations the leak checker cannot attribute. Sanitizer
    // builds still check the probe for every memory error; leaks of our own code are checked
    // in this process, which runs the same code on the CPU side.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept and joined with a colon, which is added just when there is
    // something before it.
    cmd += " ASAN_OPTIONS=" + quote(std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0");
    // The value is quoted but the name is not, so names must be plain shell words.
    for (const auto& [k, v] : env) cmd += " " + k + "=" + quote(v);
    cmd += " " + quote(findXvfbRun()) + " -a -s " + quote("-screen 0 1280x720x24");
    // The shell says its pid and becomes the program, so the test can stop the program alone.
    if (sayPid) cmd += " /bin/sh -c " + quote("echo \"game pid $$\"; exec \"$0\" \"$@\"");
    // The program's own status, said last: xvfb-run's can be its own (5 when it fails to clean up
    // its temporary folder as the server goes down).
    else cmd += " /bin/sh -c " + quote("\"$0\" \"$@\"; echo \"" + std::string(kExitLine) + "$?\"");
    // These words follow the sh -c script, so the program becomes its $0 and the arguments its
    // "$@"; that way they reach the program unchanged, spaces included.
    cmd += " " + quote(program);
    for (const std::string& a : args) cmd += " " + quote(a);
    return cmd + " 2>&1";
}

// Reads to the end before pclose, since a program with a full pipe would block and never exit. The
// result keeps exit code -1 when popen fails.
ProbeResult runCommand(const std::string& cmd) {
    ProbeResult r;
    FILE* f = popen(cmd.c_str(), "r");
    if (!f) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.output.append(buf, n);
    const int status = pclose(f);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The last marker counts, in case the program printed the same text itself. Erasing from there
    // also drops whatever xvfb-run said afterwards. The shell reports death by a signal as 128
    // plus its number, so a SIGSEGV reads as 139.
    if (const auto at = r.output.rfind(kExitLine); at != std::string::npos) {
        r.exitCode = std::atoi(r.output.c_str() + at + std::strlen(kExitLine));
        r.output.erase(at);
    }
    return r;
}
}  // namespace

ProbeResult runProbe(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    return runCommand(xvfbCommand(FRONTEND_PROBE, args, env, false));
}

ProbeResult runGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    return runCommand(xvfbCommand(VORTREL_APP, args, env, false));
}

ProbeResult runProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env) {
    return runCommand(xvfbCommand(program, args, env, false));
}

LiveGame::LiveGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env) {
    int pipeFds[2];
    // Leaves pid_ and out_ at -1, which makes waitFor return false and kill do nothing.
    if (::pipe(pipeFds) != 0) return;
    const std::string cmd = xvfbCommand(VORTREL_APP, args, env, true);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The parent has closed its copy of the write end by now; while it held one, read would never
    // report the end of the output.
    out_ = pipeFds[0];
    if (waitFor("game pid ", 30)) {
        // The pid may arrive split over two reads, so the digits are parsed once the line is
        // complete or the output has ended. The 9 below is the length of "game pid ".
        const auto at = output_.find("game pid ");
        while (output_.find('\n', at) == std::string::npos && !ended_) readSome(100);
        gamePid_ = std::atoi(output_.c_str() + at + 9);
    }
}

LiveGame::~LiveGame() {
    // Must come before the close, because kill still drains the pipe.
    kill();
    if (out_ >= 0) ::close(out_);
}

// Waits for one chunk of output at most. False means either a timeout or the end, and ended_ tells
// which.
bool LiveGame::readSome(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    output_.append(buf, std::size_t(n));
    return true;
}

bool LiveGame::waitFor(const std::string& fragment, double seconds) {
    if (out_ < 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Searches everything read so far, so text that came before the call matches at once, and
    // output that arrived just before the program ended still counts.
    while (output_.find(fragment) == std::string::npos) {
        if (ended_ || std::chrono::steady_clock::now() >= until) return false;
        readSome(100);
    }
    return true;
}

// Signal 0 delivers nothing and just asks whether the process exists.
bool LiveGame::running() const { return gamePid_ > 0 && ::kill(gamePid_, 0) == 0 && !ended_; }

void LiveGame::kill() {
    if (pid_ <= 0) return;
    // The pid must be positive, since kill treats 0 and -1 as whole groups of processes.
    if (gamePid_ > 0) ::kill(gamePid_, SIGKILL);
    // xvfb-run sees its program gone, stops its server and exits; read on so it never blocks.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ended_ && std::chrono::steady_clock::now() < until) readSome(1000);
    // Last resort after a minute without the end of the output, so that the waitpid below cannot
    // hang.
    if (!ended_) ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Makes a second call harmless, as when a test kills the game and the destructor runs later.
    pid_ = -1;
}

std::string scratchDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VORTREL_BINARY_DIR) / "frontend_test_files" / name;
    std::error_code ec;
    // Clears what an earlier run left, so a stale file cannot pass for a new result; two tests
    // sharing a name would wipe each other's files.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

bool readPng(const std::string& path, Png& out) {
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, which is why the size below uses 4 bytes per
    // pixel and not n.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return false;
    out.width = w;
    out.height = h;
    out.rgba.assign(px, px + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(px);
    return true;
}

}  // namespace frontend::test
