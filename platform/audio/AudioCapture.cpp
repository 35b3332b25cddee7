/*
 * Measures a recorded stretch of interleaved stereo and saves it as a WAV file. The queries take
 * times in seconds, which frameAt turns into frame indices. Frame i has its left sample at 2 * i
 * and its right at 2 * i + 1.
 */
#include "platform/audio/AudioCapture.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace vt {

std::size_t AudioCapture::frameAt(double time) const {
    // The small addend saves a product that rounds to just under a whole frame from losing that
    // frame. At 48000 Hz with startFrame_ 4800, time 0.5 gives 24000 - 4800 = 19200.
    const double f = std::floor(time * rate_ + 1e-6) - double(startFrame_);
    if (f <= 0) return 0;
    return std::min(frames(), std::size_t(f));
}

float AudioCapture::peak(double from, double to, Channel c) const {
    float m = 0;
    for (std::size_t i = frameAt(from), e = frameAt(to); i < e; ++i) {
        if (c != Channel::Right) m = std::max(m, std::fabs(samples_[2 * i]));
        if (c != Channel::Left) m = std::max(m, std::fabs(samples_[2 * i + 1]));
    }
    return m;
}

float AudioCapture::rms(double from, double to, Channel c) const {
    double sum = 0;
    // Counts samples, not frames: Both adds two per frame, so the mean covers the two channels
    // together.
    std::size_t n = 0;
    for (std::size_t i = frameAt(from), e = frameAt(to); i < e; ++i) {
        if (c != Channel::Right) { sum += double(samples_[2 * i]) * samples_[2 * i]; ++n; }
        if (c != Channel::Left) { sum += double(samples_[2 * i + 1]) * samples_[2 * i + 1]; ++n; }
    }
    return n ? float(std::sqrt(sum / double(n))) : 0.0f;
}

double AudioCapture::firstSoundAfter(double from, float threshold) const {
    for (std::size_t i = frameAt(from); i < frames(); ++i)
        if (std::fabs(samples_[2 * i]) >= threshold || std::fabs(samples_[2 * i + 1]) >= threshold)
            return double(startFrame_ + std::int64_t(i)) / rate_;
    return -1;
}

bool AudioCapture::writeWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = std::uint32_t(samples_.size() * 2);
    out.write("RIFF", 4);
    // 36 is the header left after this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the
    // data chunk's own header.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(2);
    u32(std::uint32_t(rate_));
    u32(std::uint32_t(rate_) * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : samples_) {
        // Without the clamp a sample beyond full scale would not fit 16 bits; 1.0 becomes 32767
        // and -1.0 becomes -32767.
        const auto v = std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(std::uint16_t(v));
    }
    return bool(out);
}

}  // namespace vt
