// The real sound path: SDL's disk audio driver writes what the device would play, in real time.
// The countdown's beeps must be there one second apart from 6 s after the scene starts, and
// nothing at all at master volume 0.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <vector>

#include "ProbeRun.hpp"

namespace frontend::test {

namespace {

struct Heard {
    double sceneStart = -1;  // device seconds
    std::vector<double> onsets;
    float peak = 0;
    double seconds = 0;
};

Heard listen(float volume, const std::string& name) {
    const std::string dir = scratchDir(name);
    const std::string raw = dir + "/out.raw";
    const ProbeResult r = runProbe(
        {"--data-dir", dir, "--test-scene", std::string(FRONTEND_TEST_DATA) + "/beep_scene.json", "--size", "640x360",
         "--seconds", "10.5", "--volume", std::to_string(volume)},
        {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}, {"SDL_DISKAUDIODELAY", "20"}});
    Heard h;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::smatch m;
    if (std::regex_search(r.output, m, std::regex(R"(scene started at ([0-9.]+) s of sound output \(device open\))")))
        h.sceneStart = std::stod(m[1]);
    EXPECT_GE(h.sceneStart, 0) << "the sound device did not open:\n" << r.output;
    // The device took float32 stereo at 48 kHz, as the front end asks for it.
    std::ifstream in(raw, std::ios::binary | std::ios::ate);
    const std::size_t bytes = in ? std::size_t(in.tellg()) : 0;
    in.seekg(0);
    std::vector<float> s(bytes / sizeof(float), 0.0f);
    in.read(reinterpret_cast<char*>(s.data()), std::streamsize(s.size() * sizeof(float)));
    const double rate = 48000;
    h.seconds = double(s.size() / 2) / rate;
    double lastSound = -1;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const float a = std::max(std::fabs(s[i]), std::fabs(s[i + 1]));
        h.peak = std::max(h.peak, a);
        if (a < 0.02f) continue;
        const double t = double(i / 2) / rate;
        if (lastSound < 0 || t - lastSound > 0.3) h.onsets.push_back(t);
        lastSound = t;
    }
    return h;
}

}  // namespace

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
};

TEST_F(DiskAudio, the_beeps_reach_the_device_one_second_apart_from_six_seconds_on) {
    const Heard h = listen(1.0f, "beeps");
    ASSERT_GE(h.sceneStart, 0);
    EXPECT_GT(h.seconds, 9.5) << "the device played too little";
    ASSERT_EQ(h.onsets.size(), 4u) << "peak " << h.peak;
    for (std::size_t k = 0; k < h.onsets.size(); ++k)
        EXPECT_NEAR(h.onsets[k] - h.sceneStart, 6.0 + double(k), 0.1) << "beep " << k;
    for (std::size_t k = 1; k < h.onsets.size(); ++k) EXPECT_NEAR(h.onsets[k] - h.onsets[k - 1], 1.0, 0.1);
    EXPECT_GT(h.peak, 0.2f);
}

TEST_F(DiskAudio, nothing_is_heard_at_master_volume_zero) {
    const Heard h = listen(0.0f, "silent");
    ASSERT_GE(h.sceneStart, 0);
    EXPECT_GT(h.seconds, 9.5);
    EXPECT_EQ(h.peak, 0.0f);
    EXPECT_TRUE(h.onsets.empty());
}

}  // namespace frontend::test
