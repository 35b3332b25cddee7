#pragma once
// Plays of the vortrel program, in this process (frontend::runHeadless) or as a child process
// that can be killed at any moment.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/Options.hpp"

namespace vt::reliability {

struct PlayResult {
    int exitCode = -1;
    std::string output;               // the JSON line
    std::vector<std::string> hashes;  // one a frame, with --hash-every-frame
};

// In this process; `options.hashFile` is read back into the result when set.
PlayResult playInProcess(const frontend::Options& options);

// The command-line arguments that give the same run as `options`.
std::vector<std::string> commandLine(const frontend::Options& options);

std::vector<std::string> readLines(const std::string& file);
// The whole file, bytes as they are.
std::string readAll(const std::string& file);
// The last non-empty line of a run's output, parsed: the outcome the program prints as it ends
// (discarded when it is not JSON).
nlohmann::json lastJson(const std::string& out);

struct ChildRun {
    int exitCode = -1;  // when it exited by itself
    int signal = 0;     // the signal that ended it, if one did
    std::string out, err;
};

// Runs the vortrel program to its end with `args`, its output read through pipes (a file-size
// limit applies to regular files only). `fileSizeLimit` > 0 sets RLIMIT_FSIZE in the child, as a
// full disk would stop its writes; `env` entries ("NAME=value") are added to its environment.
ChildRun runChild(const std::vector<std::string>& args, long fileSizeLimit = 0,
                  const std::vector<std::string>& env = {});

class ChildPlay {
public:
    // Starts the vortrel program with `args`; its standard output and error go to the files.
    ChildPlay(const std::vector<std::string>& args, const std::string& outFile, const std::string& errFile);
    ~ChildPlay();
    ChildPlay(const ChildPlay&) = delete;
    ChildPlay& operator=(const ChildPlay&) = delete;

    // Waits until the child exits or `seconds` have passed since it started; then kills it
    // (SIGKILL) if it still runs. True when it exited by itself.
    bool waitOrKill(double seconds);
    // Exit status once it exited by itself.
    int exitCode() const { return exitCode_; }
    bool killed() const { return killed_; }
    double elapsed() const;

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
    bool killed_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace vt::reliability
