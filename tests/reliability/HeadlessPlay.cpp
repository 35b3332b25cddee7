#include "HeadlessPlay.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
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
    if (o.level) add("--level", std::to_string(*o.level));
    if (o.vehicle) add("--vehicle", std::to_string(*o.vehicle));
    if (o.bot) a.push_back("--bot");
    add("--input", o.inputFile);
    add("--hash-every-frame", o.hashFile);
    std::ostringstream max;
    max << o.maxSeconds;
    add("--max-seconds", max.str());
    return a;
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
    start_ = std::chrono::steady_clock::now();
    const int rc = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw std::runtime_error(std::string("cannot start ") + VORTREL_EXE);
}

ChildPlay::~ChildPlay() {
    if (pid_ > 0 && exitCode_ < 0 && !killed_) waitOrKill(0);
}

double ChildPlay::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool ChildPlay::waitOrKill(double seconds) {
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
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
