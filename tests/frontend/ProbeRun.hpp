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
