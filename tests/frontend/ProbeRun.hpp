#pragma once
// Runs frontend_probe under xvfb-run (Debian's xvfb: Mesa's llvmpipe gives OpenGL there) and
// reads back what it wrote.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace frontend::test {

// The xvfb-run program, or empty when it is not installed.
std::string findXvfbRun();

struct ProbeResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};
ProbeResult runProbe(const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env = {});

// The vortrel program itself under xvfb-run, to its end.
ProbeResult runGame(const std::vector<std::string>& args,
                    const std::vector<std::pair<std::string, std::string>>& env = {});

// Another program of the tests under xvfb-run, to its end.
ProbeResult runProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env = {});

// The vortrel program under xvfb-run, watched while it runs; killed (SIGKILL, the game process
// alone, so xvfb-run still takes its server down) when the test is done with it.
class LiveGame {
public:
    LiveGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env = {});
    ~LiveGame();
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;
    // Reads the output until a line holds `fragment` or `seconds` pass; false on the timeout
    // or when the program ended first.
    bool waitFor(const std::string& fragment, double seconds);
    // The game process is still there.
    bool running() const;
    void kill();
    const std::string& output() const { return output_; }

private:
    bool readSome(int timeoutMs);
    int pid_ = -1;      // xvfb-run
    int gamePid_ = -1;  // the game, as it said
    int out_ = -1;
    std::string output_;
    bool ended_ = false;
};

// A fresh folder under the build tree for one test's files.
std::string scratchDir(const std::string& name);

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    const std::uint8_t* at(int x, int yFromTop) const {
        return &rgba[(std::size_t(yFromTop) * std::size_t(width) + std::size_t(x)) * 4];
    }
};
bool readPng(const std::string& path, Png& out);

}  // namespace frontend::test
