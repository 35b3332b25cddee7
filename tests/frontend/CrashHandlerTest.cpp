// The crash handler: each fatal signal leaves its name and a backtrace in the log, and the
// process still dies of that signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include <filesystem>

namespace frontend::test {
namespace {

// The process id in the name keeps test runs at the same time apart, and whatever an earlier run
// left under that name is deleted first.
std::string scratchDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Pairs the argument given to the probe with the signal that must end it and the name the log must
// show.
struct Crash {
    const char* how;
    int signal;
    const char* name;
};

// Runs the probe with stderr going to a file; returns the wait status and fills the log.
int runCrashProbe(const std::string& how, const std::string& logPath, std::string& log) {
    // The child turns into the probe through exec, so the crash ends that process and not the
    // test.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Codes 120 and 121 tell a log that could not be opened from a probe that could not be
        // started. Both are plain exits, so neither can pass for a death by signal.
        if (fd < 0) ::_exit(120);
        ::dup2(fd, STDERR_FILENO);
        ::execl(CRASH_PROBE, CRASH_PROBE, how.c_str(), static_cast<char*>(nullptr));
        ::_exit(121);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Read only after waitpid has returned, when the probe can write no more.
    std::ifstream in(logPath);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return status;
}

TEST(CrashHandler, aFatalSignalWritesItsNameAndABacktraceThenKillsTheProcessWithIt) {
    const Crash cases[] = {
        {"null", SIGSEGV, "SIGSEGV"}, {"overflow", SIGSEGV, "SIGSEGV"}, {"abort", SIGABRT, "SIGABRT"},
        {"divide", SIGFPE, "SIGFPE"}, {"bus", SIGBUS, "SIGBUS"},        {"trap", SIGILL, "SIGILL"},
    };
    const std::string dir = scratchDir("crash_handler");
    for (const Crash& c : cases) {
        std::string log;
        const int status = runCrashProbe(c.how, dir + "/" + c.how + ".log", log);
        ASSERT_TRUE(WIFSIGNALED(status)) << c.how << " exited with " << status << "\n" << log;
        EXPECT_EQ(WTERMSIG(status), c.signal) << c.how;
        // On Linux the null case expects "error: the game crashed on SIGSEGV (signal 11);
        // backtrace:" and a line break.
        const std::string line = std::string("error: the game crashed on ") + c.name + " (signal " +
                                 std::to_string(c.signal) + "); backtrace:\n";
        const auto at = log.find(line);
        ASSERT_NE(at, std::string::npos) << c.how << ":\n" << log;
        // backtrace_symbols_fd writes one "module(symbol+offset) [address]" line per frame.
        const std::string trace = log.substr(at + line.size());
        // Only the text after the error line is searched, so the match has to come from the
        // backtrace.
        EXPECT_NE(trace.find("crash_probe"), std::string::npos) << c.how << ":\n" << log;
        EXPECT_NE(trace.find("[0x"), std::string::npos) << c.how << ":\n" << log;
    }
}

TEST(CrashHandler, aCleanExitWritesNothing) {
    std::string log;
    const int status = runCrashProbe("", scratchDir("crash_handler_clean") + "/clean.log", log);
    ASSERT_TRUE(WIFEXITED(status));
    // Zero also shows that the handler was installed, since the probe returns 3 when that fails.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(log, "");
}

}  // namespace
}  // namespace frontend::test
