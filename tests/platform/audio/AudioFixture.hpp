#pragma once
// A world whose mixer captures what it renders, stepped at 60 frames a second, and clips whose
// every sample is known.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/World.hpp"

namespace vt::test {

// Clips whose every sample is known.
inline AudioClip constant(float level, double seconds, int rate = 48000) {
    return AudioClip::fromSamples("constant", std::vector<float>(std::size_t(seconds * rate), level), rate);
}
inline AudioClip sine(double hz, double seconds, int rate = 48000) {
    std::vector<float> s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(0.5 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return AudioClip::fromSamples("sine", std::move(s), rate);
}

class AudioFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;  // 800 output frames at 48 kHz

    World world;
    AudioMixer& mixer = world.service<AudioMixer>();

    AudioFixture() { mixer.setCapture(true); }
    const AudioCapture& capture() const { return mixer.capture(); }

    AudioSource& source(const std::string& name, AudioClip clip) {
        Object& o = world.createObject(name);
        auto& s = o.addComponent<AudioSource>();
        s.setPlayOnAwake(false);
        s.setClip(std::move(clip));
        return s;
    }
    void runFor(double seconds) {
        const double end = world.time().unscaledTime + seconds - 1e-9;
        while (world.time().unscaledTime < end) world.step(kFrame);
    }
    // The next frame plays `s`; returns the time its sound starts in the capture.
    double playNextFrame(AudioSource& s) {
        s.play();
        world.step(kFrame);
        return world.time().unscaledTime;
    }

    // Capture frame index of an unscaled time.
    std::size_t frameOf(double t) const { return capture().frameAt(t); }
    float left(std::size_t frame) const { return capture().samples()[2 * frame]; }
    float right(std::size_t frame) const { return capture().samples()[2 * frame + 1]; }
    // Seconds of the capture holding sound, first to last sample above the threshold.
    double soundSpan(float threshold = 1e-4f) const {
        const auto& s = capture().samples();
        std::ptrdiff_t first = -1, last = -1;
        for (std::size_t i = 0; i < s.size(); ++i)
            if (std::fabs(s[i]) > threshold) {
                if (first < 0) first = std::ptrdiff_t(i / 2);
                last = std::ptrdiff_t(i / 2);
            }
        return first < 0 ? 0.0 : double(last - first + 1) / capture().sampleRate();
    }
};

}  // namespace vt::test
