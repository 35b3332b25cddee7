// High contrast as a player sees it: every level played in one window, and on frames of each
// (the countdown, the drive, the pause panel) each HUD text, symbol and control read off the
// pixels at 7:1 or more against its plate (contrast_probe does the reading).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProbeRun.hpp"

namespace frontend::test {
namespace {

struct Probe {
    ProbeResult run;
    std::vector<std::string> frames, below;  // "frame:" lines, and "low:" / "unseen:" ones
};

Probe probe(const std::string& name, const std::vector<std::string>& args) {
    const std::string dir = scratchDir(name);
    std::vector<std::string> all = {"--data-dir", dir, "--size", "1280x720", "--dt", "0.0333333"};
    all.insert(all.end(), args.begin(), args.end());
    Probe p;
    p.run = runProgram(CONTRAST_PROBE, all, {{"SDL_AUDIODRIVER", "dummy"}});
    std::istringstream in(p.run.output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame: ", 0) == 0) p.frames.push_back(line);
        if (line.rfind("low: ", 0) == 0 || line.rfind("unseen: ", 0) == 0) p.below.push_back(line);
    }
    return p;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "  " + l + "\n";
    return out;
}

class HighContrastRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
};

TEST_F(HighContrastRender, everyTextSymbolAndControlOfEveryLevelReadsAtSevenToOne) {
    const Probe p = probe("high_contrast_levels", {"--high-contrast", "1", "--at", "12,30"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    // Two frames of each level (the countdown, the drive), and its pause panel where the pause
    // button is up then.
    const std::regex counts(R"(^frame: level (\d+) (at \d+ s|paused): (\d+) texts, (\d+) symbols, (\d+) controls)");
    // A frame may be a level's closing screen (a couple of lines); the level's frames together
    // read its controls.
    std::map<int, int> timed, controls;
    int paused = 0;
    for (const std::string& f : p.frames) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(f, m, counts)) << f;
        if (m[2] == "paused") ++paused;
        else ++timed[std::stoi(m[1])];
        EXPECT_GT(std::stoi(m[3]), 0) << f;
        controls[std::stoi(m[1])] += std::stoi(m[5]);
    }
    EXPECT_EQ(timed.size(), 20u) << joined(p.frames);
    for (const auto& [level, n] : timed) EXPECT_EQ(n, 2) << "level " << level;
    for (const auto& [level, n] : controls) EXPECT_GT(n, 4) << "level " << level;
    EXPECT_GT(paused, 0) << joined(p.frames);
    EXPECT_TRUE(p.below.empty()) << joined(p.below);
}

// The reading finds a fault where there is one: without the preset the snow level's translucent
// plates and grey captions fall under 7:1.
TEST_F(HighContrastRender, withoutThePresetTheSnowLevelsPaleHudIsFound) {
    const Probe p = probe("high_contrast_off", {"--high-contrast", "0", "--levels", "14", "--at", "22"});
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    ASSERT_EQ(p.frames.size(), 2u) << p.run.output;
    EXPECT_FALSE(p.below.empty()) << joined(p.frames);
}

}  // namespace
}  // namespace frontend::test
