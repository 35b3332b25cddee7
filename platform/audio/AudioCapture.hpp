#pragma once
// What a headless run heard: the mixer's interleaved stereo output, frame by frame, with the
// unscaled time of its first frame, so a test can ask "was there sound at 6 s?".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class AudioCapture {
public:
    enum class Channel { Both, Left, Right };

    int sampleRate() const { return rate_; }
    const std::vector<float>& samples() const { return samples_; }  // L R L R ...
    std::size_t frames() const { return samples_.size() / 2; }
    double startTime() const { return double(startFrame_) / rate_; }
    double endTime() const { return double(startFrame_ + std::int64_t(frames())) / rate_; }
    // Frame index of an unscaled time, clamped to what was captured.
    std::size_t frameAt(double time) const;

    // Over [from, to) in unscaled seconds.
    float peak(double from, double to, Channel c = Channel::Both) const;
    float rms(double from, double to, Channel c = Channel::Both) const;
    // First time at or after `from` whose sample reaches `threshold`; negative when none does.
    double firstSoundAfter(double from, float threshold = 1e-3f) const;

    // 16-bit stereo WAV, for listening to a run.
    bool writeWav(const std::string& path) const;
    void clear() { samples_.clear(); }

private:
    friend class AudioMixer;
    int rate_ = 48000;
    std::int64_t startFrame_ = 0;
    std::vector<float> samples_;
};

}  // namespace vt
