// The real sound path: SDL's disk audio driver writes what the device would play, in real time.
// The countdown's beeps (880 Hz tones) must be there one second apart from 6 s after the level
// starts, and nothing at all at master volume 0. The gameplay scene's own countdown is used
// once the build list has the scene; until then, a test scene that beeps the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProbeRun.hpp"
#include "platform/core/Time.hpp"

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
    double levelStart = -1;  // wall seconds at which the level's clock started
    std::vector<std::pair<double, double>> slow;  // frames that took too long: wall time, length
    std::vector<std::pair<double, double>> marks;  // sound output seconds against wall seconds
    bool countsSteps = false;  // the gameplay countdown counts its seconds in physics steps
    std::vector<double> beeps;  // onsets of the 880 Hz tone, wall seconds
    float peak = 0;
    double seconds = 0;
    std::string output;

    // The wall time at which the device had played so much, between the two nearest marks.
    double wallAt(double sound) const {
        if (marks.size() < 2) return sound;
        std::size_t i = 1;
        while (i + 1 < marks.size() && marks[i].first < sound) ++i;
        const auto [s0, w0] = marks[i - 1];
        const auto [s1, w1] = marks[i];
        return s1 > s0 ? w0 + (sound - s0) * (w1 - w0) / (s1 - s0) : w1;
    }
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

// "probe: scene NAME starts its clock at 1.2 s of wall clock, 0.1234 s of sound output (device
// open)": the wall seconds, or -1.
double clockStart(const std::string& output, const std::string& scene) {
    const std::string key = " starts its clock at ";
    for (std::size_t at = output.find("probe: scene "); at != std::string::npos; at = output.find("probe: scene ", at + 1)) {
        const std::size_t end = output.find('\n', at);
        const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::size_t w = line.find(key);
        if (w == std::string::npos || line.find("(device open)") == std::string::npos) continue;
        if (line.substr(0, w).find(scene) == std::string::npos) continue;
        return std::strtod(line.c_str() + w + key.size(), nullptr);
    }
    return -1;
}

// Every "PREFIX a ... b" line of the output as (a, b), b read after SEPARATOR.
std::vector<std::pair<double, double>> pairs(const std::string& output, const std::string& prefix,
                                             const std::string& separator) {
    std::vector<std::pair<double, double>> out;
    for (std::size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1)) {
        const double a = std::strtod(output.c_str() + at + prefix.size(), nullptr);
        const std::size_t b = output.find(separator, at);
        const std::size_t eol = output.find('\n', at);
        if (b != std::string::npos && b < eol) out.emplace_back(a, std::strtod(output.c_str() + b + separator.size(), nullptr));
    }
    return out;
}

Heard listen(float volume, const std::string& name) {
    const std::string dir = scratchDir(name);
    const std::string raw = dir + "/out.raw";
    // The beeps are due 6 to 8 s after the level's clock starts, and a loaded machine may take
    // many seconds to load the level first: play on for 11 s after the clock starts, whenever
    // that is (60 s at most).
    const bool gameplay = gameplayAvailable();
    const std::string scene = gameplay ? "GamePlayVortrel" : "beep_scene.json";
    std::vector<std::string> args = {"--data-dir", dir, "--size", "640x360", "--seconds", "60",
                                     "--after", scene, "11", "--volume", std::to_string(volume)};
    if (gameplay) args.insert(args.end(), {"--level", "0", "--vehicle", "0"});
    else args.insert(args.end(), {"--test-scene", std::string(FRONTEND_TEST_DATA) + "/beep_scene.json"});
    const ProbeResult r =
        runProbe(args, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}, {"SDL_DISKAUDIODELAY", "20"}});
    Heard h;
    h.output = r.output;
    h.countsSteps = gameplay;
    EXPECT_EQ(r.exitCode, 0) << r.output;
    h.levelStart = clockStart(r.output, scene);
    h.slow = pairs(r.output, "probe: slow frame at ", " took ");
    for (const auto& [w, sound] : pairs(r.output, "probe: mark ", " clock, ")) h.marks.emplace_back(sound, w);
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
        if (tone && !on) h.beeps.push_back(h.wallAt(double(f) / kRate));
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
    // A frame held for over a second (a busy machine's scheduler, not the game) leaves no marks
    // to put the device's clock on the wall clock across it: such a run cannot time the beeps,
    // so it is played again, three times at most.
    Heard h;
    for (int attempt = 0; attempt < 3; ++attempt) {
        h = listen(1.0f, "beeps");
        if (std::none_of(h.slow.begin(), h.slow.end(), [](const auto& s) { return s.second > 1.0; })) break;
    }
    if (std::any_of(h.slow.begin(), h.slow.end(), [](const auto& s) { return s.second > 1.0; }))
        GTEST_SKIP() << "the machine held a frame for over a second in each of three runs";
    ASSERT_GE(h.levelStart, 0) << "the sound device did not open, or the level's clock never started:\n" << h.output;
    EXPECT_GT(h.seconds, 9.5) << "the device played too little";
    ASSERT_GE(h.marks.size(), 2u) << h.output;
    ASSERT_GE(h.beeps.size(), 3u) << "peak " << h.peak << ", the clock started at " << h.levelStart << " s, "
                                   << h.seconds << " s played\n" << h.output;
    ASSERT_LE(h.beeps.size(), 4u);
    // Windows overlap by half, so an onset is known to 10 ms; the marks put it on the wall clock,
    // which the game's clocks follow. On a loaded machine a slow frame holds the game back: for
    // the first 5 s the countdown waits on game time (capped a frame), then it counts physics
    // steps (at most so many a frame). The test scene's beeper goes by game time throughout.
    // A beep sounds in the first frame after its moment, so a long frame across that moment
    // makes it late by up to its length.
    const double stepsCap = vt::Time::kMaxFixedStepsPerFrame * vt::Time::kFixedStep;
    std::vector<double> late(h.beeps.size()), spans(h.beeps.size(), 0.0);
    for (std::size_t k = 0; k < h.beeps.size(); ++k) {
        double held = 0;
        for (const auto& [when, took] : h.slow) {
            // A slow frame is reported at its end: only those inside the level's time count.
            if (when <= h.levelStart + 5e-3 || when >= h.beeps[k]) continue;
            const bool counting = h.countsSteps && when >= h.levelStart + 5.0;
            held += std::max(0.0, took - (counting ? stepsCap : vt::Time::kMaxFrameTime));
        }
        const double due = h.levelStart + 6.0 + double(k) + held;
        for (const auto& [when, took] : h.slow)
            if (when >= due && when - took <= due) spans[k] = took;
        late[k] = h.beeps[k] - due;
        EXPECT_GE(late[k], -0.1) << "beep " << k << ", held " << held;
        EXPECT_LE(late[k], 0.1 + spans[k]) << "beep " << k << ", held " << held << ", across a frame of " << spans[k];
    }
    for (std::size_t k = 1; k < h.beeps.size(); ++k)
        EXPECT_LE(std::fabs(late[k] - late[k - 1]), 0.1 + spans[k] + spans[k - 1]) << "beeps " << k - 1 << " and " << k;
}

TEST_F(DiskAudio, nothing_is_heard_at_master_volume_zero) {
    const Heard h = listen(0.0f, "silent");
    ASSERT_GE(h.levelStart, 0) << h.output;
    EXPECT_GT(h.seconds, 9.5);
    EXPECT_EQ(h.peak, 0.0f);
    EXPECT_TRUE(h.beeps.empty());
}

}  // namespace frontend::test
