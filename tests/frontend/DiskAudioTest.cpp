// The real sound path: SDL's disk audio driver writes what the device would play, in real time.
// The countdown's beeps (880 Hz tones) must be there one second apart from 6 s after the level
// starts, and nothing at all at master volume 0. The gameplay scene's own countdown is used
// once the build list has the scene; until then, a test scene that beeps the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeRun.hpp"
#include "core/Time.hpp"

namespace frontend::test {

namespace {

constexpr double kRate = 48000;
constexpr int kWindow = 960;  // 20 ms

bool gameplayAvailable() {
    std::ifstream in(std::string(VORTREL_CONTENT_DIR) + "/build.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>{});
    return text.find("\"GamePlayVortrel\"") != std::string::npos;
}

struct Heard {
    double levelStart = -1;  // device seconds at which the level's scene woke
    std::vector<std::pair<double, double>> slow;  // frames that took too long: device time, length
    bool countsSteps = false;  // the gameplay countdown counts its seconds in physics steps
    std::vector<double> beeps;  // onsets of the 880 Hz tone, device seconds
    float peak = 0;
    double seconds = 0;
    std::string output;
};

// Amplitude of one frequency over a window of the left channel.
double toneAmplitude(const std::vector<float>& s, std::size_t frame, double hz) {
    const double k = 2 * std::cos(2 * 3.14159265358979 * hz / kRate);
    double s1 = 0, s2 = 0;
    for (int i = 0; i < kWindow; ++i) {
        const double s0 = double(s[2 * (frame + std::size_t(i))]) + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / kWindow;
}

// "probe: scene NAME woke at 0.1234 s of sound output (device open)": the device seconds, or -1.
double wokeAt(const std::string& output, const std::string& scene) {
    for (std::size_t at = output.find("probe: scene "); at != std::string::npos; at = output.find("probe: scene ", at + 1)) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::size_t w = line.find(" woke at ");
        if (w == std::string::npos || line.find("(device open)") == std::string::npos) continue;
        if (line.substr(0, w).find(scene) == std::string::npos) continue;
        return std::strtod(line.c_str() + w + 9, nullptr);
    }
    return -1;
}

Heard listen(float volume, const std::string& name) {
    const std::string dir = scratchDir(name);
    const std::string raw = dir + "/out.raw";
    std::vector<std::string> args = {"--data-dir", dir, "--size", "640x360", "--seconds", "10.5",
                                     "--volume", std::to_string(volume)};
    const bool gameplay = gameplayAvailable();
    if (gameplay) args.insert(args.end(), {"--level", "0", "--vehicle", "0"});
    else args.insert(args.end(), {"--test-scene", std::string(FRONTEND_TEST_DATA) + "/beep_scene.json"});
    const ProbeResult r =
        runProbe(args, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}, {"SDL_DISKAUDIODELAY", "20"}});
    Heard h;
    h.output = r.output;
    h.countsSteps = gameplay;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    h.levelStart = wokeAt(r.output, gameplay ? "GamePlayVortrel" : "beep_scene.json");
    for (std::size_t at = r.output.find("probe: slow frame at "); at != std::string::npos;
         at = r.output.find("probe: slow frame at ", at + 1)) {
        char* end = nullptr;
        const double when = std::strtod(r.output.c_str() + at + 21, &end);
        const std::size_t l = r.output.find(" took ", at);
        if (l != std::string::npos) h.slow.emplace_back(when, std::strtod(r.output.c_str() + l + 6, nullptr));
    }
    // The device took float32 stereo at 48 kHz, as the front end asks for it.
    std::ifstream in(raw, std::ios::binary | std::ios::ate);
    const std::size_t bytes = in ? std::size_t(in.tellg()) : 0;
    in.seekg(0);
    std::vector<float> s(bytes / sizeof(float), 0.0f);
    in.read(reinterpret_cast<char*>(s.data()), std::streamsize(s.size() * sizeof(float)));
    const std::size_t frames = s.size() / 2;
    h.seconds = double(frames) / kRate;
    for (float v : s) h.peak = std::max(h.peak, std::fabs(v));
    bool on = false;
    for (std::size_t f = 0; f + kWindow <= frames; f += kWindow / 2) {
        const bool tone = toneAmplitude(s, f, 880) > 0.25;
        if (tone && !on) h.beeps.push_back(double(f) / kRate);
        on = tone;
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

TEST_F(DiskAudio, the_countdown_beeps_reach_the_device_one_second_apart_from_six_seconds_on) {
    const Heard h = listen(1.0f, "beeps");
    ASSERT_GE(h.levelStart, 0) << "the sound device did not open, or the level never woke:\n" << h.output;
    EXPECT_GT(h.seconds, 9.5) << "the device played too little";
    ASSERT_GE(h.beeps.size(), 3u) << "peak " << h.peak;
    ASSERT_LE(h.beeps.size(), 4u);
    // Windows overlap by half, so an onset is known to 10 ms; the driver keeps real time. On a
    // loaded machine a slow frame holds the game back: for the first 5 s the countdown waits on
    // game time (capped a frame), then it counts physics steps (at most so many a frame). The
    // test scene's beeper goes by game time throughout.
    const double stepsCap = vt::Time::kMaxFixedStepsPerFrame * vt::Time::kFixedStep;
    for (std::size_t k = 0; k < h.beeps.size(); ++k) {
        double held = 0;
        for (const auto& [when, took] : h.slow) {
            if (when >= h.beeps[k]) continue;
            const bool counting = h.countsSteps && when >= h.levelStart + 5.0;
            held += counting ? took - stepsCap : std::max(0.0, took - vt::Time::kMaxFrameTime);
        }
        EXPECT_NEAR(h.beeps[k] - h.levelStart - held, 6.0 + double(k), 0.1) << "beep " << k << ", held " << held;
    }
    for (std::size_t k = 1; k < h.beeps.size(); ++k) EXPECT_NEAR(h.beeps[k] - h.beeps[k - 1], 1.0, 0.1);
}

TEST_F(DiskAudio, nothing_is_heard_at_master_volume_zero) {
    const Heard h = listen(0.0f, "silent");
    ASSERT_GE(h.levelStart, 0) << h.output;
    EXPECT_GT(h.seconds, 9.5);
    EXPECT_EQ(h.peak, 0.0f);
    EXPECT_TRUE(h.beeps.empty());
}

}  // namespace frontend::test
