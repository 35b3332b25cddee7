/*
 * Runs the game for the tests either by a direct call that gathers its output in memory, or as a
 * separate process started from a list of arguments. For a child, one path collects both output
 * streams through pipes until the process ends, while the other sends them to files and lets the
 * caller set a time at which it is killed. Small readers turn files and printed lines back into
 * values to check. A child is reaped with waitpid, which supplies its exit status or signal.
 */
#include "HeadlessPlay.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "frontend/headless/HeadlessRunner.hpp"

extern char** environ;

namespace vt::reliability {

std::vector<std::string> readLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string readAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json lastJson(const std::string& out) {
    std::istringstream in(out);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

PlayResult playInProcess(const frontend::Options& options) {
    PlayResult r;
    std::ostringstream out;
    r.exitCode = frontend::runHeadless(options, out);
    r.output = out.str();
    if (!options.hashFile.empty()) r.hashes = readLines(options.hashFile);
    return r;
}

std::vector<std::string> commandLine(const frontend::Options& o) {
    std::vector<std::string> a = {"--headless", "--seed", std::to_string(o.seed)};
    auto add = [&](const char* flag, const std::string& value) {
        if (value.empty()) return;
        a.push_back(flag);
        a.push_back(value);
    };
    add("--data-dir", o.dataDir);
    // The option is tested for presence, not value, so level 0 still gives "--level 0".
    if (o.level) add("--level", std::to_string(*o.level));
    if (o.vehicle) add("--vehicle", std::to_string(*o.vehicle));
    if (o.bot) a.push_back("--bot");
    add("--input", o.inputFile);
    add("--hash-every-frame", o.hashFile);
    // A stream prints 900 as "900", where std::to_string would give "900.000000".
    std::ostringstream max;
    max << o.maxSeconds;
    add("--max-seconds", max.str());
    if (o.consent == frontend::ConsentFlag::Ask) add("--consent", "ask");
    if (o.consent == frontend::ConsentFlag::Given)
        add("--consent", std::string("analytics=") + (o.consentAnalytics ? "yes" : "no") +
                             ",ads=" + (o.consentAds ? "yes" : "no"));
    return a;
}

ChildRun runChild(const std::vector<std::string>& args, long fileSizeLimit, const std::vector<std::string>& env) {
    std::vector<std::string> all = {VORTREL_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer to the strings' own buffers, so the vectors of strings must stay
    // unchanged until the exec. They are built before the fork, since allocating in the child
    // could hang on a lock held by another thread.
    std::vector<char*> argv;
    for (auto& s : all) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText = env;
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);  // the first of a name wins
    std::vector<char*> envp;
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the original pipe ends out of the started program; the copies dup2 makes
    // lack that flag, so descriptors 1 and 2 stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork");
    if (pid == 0) {  // only calls that are safe after fork, up to the exec
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        ::dup2(outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (fileSizeLimit > 0) {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ChildRun r;
    // The parent's write ends had to be closed first: while one is open, read never reports end of
    // file and the loop below would not finish.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* into[2] = {&r.out, &r.err};
    int open = 2;
    // Both pipes are drained together, because a child blocked on one full pipe would never get to
    // close the other. A pipe leaves the loop at its end of file or on a read error other than
    // EINTR.
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                into[i]->append(buf, std::size_t(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                // poll skips an entry with a negative descriptor.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

ChildPlay::ChildPlay(const std::vector<std::string>& args, const std::string& outFile,
                     const std::string& errFile) {
    std::vector<std::string> all = {VORTREL_EXE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : all) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Taken before the spawn, so elapsed() includes the time the program needs to start.
    start_ = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw std::runtime_error(std::string("cannot start ") + VORTREL_EXE);
}

ChildPlay::~ChildPlay() {
    // Leaves no child running or unreaped: with a limit of 0 it is checked once and killed if it
    // still runs. A child already reaped is skipped.
    if (pid_ > 0 && exitCode_ < 0 && !killed_) waitOrKill(0);
}

double ChildPlay::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// The limit counts from the start of the child, not from this call: waitOrKill(600) made 5 s after
// the start waits about 595 s more at most. The status is polled about every millisecond.
bool ChildPlay::waitOrKill(double seconds) {
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // A child ended by a signal before the limit also counts as ended by itself, with 128
            // added to the signal: 11 gives 139.
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        if (elapsed() >= seconds) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    if (WIFEXITED(status)) {  // it ended just before the signal
        exitCode_ = WEXITSTATUS(status);
        return true;
    }
    killed_ = true;
    return false;
}

}  // namespace vt::reliability
