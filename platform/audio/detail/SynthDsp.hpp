#pragma once
// Building blocks of the clip synthesiser: a seeded generator, oscillators, coloured noise and a
// biquad filter. Internal to the audio module.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace vt::synth {

constexpr double kTwoPi = 6.283185307179586;

class Rng {
public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    float bipolar() { return float(unit() * 2.0 - 1.0); }

private:
    std::uint64_t s_;
};

enum class Wave { Sine, Triangle, Square, Saw };
enum class NoiseColour { White, Pink, Brown };

// Band-limited enough for effects: polyBLEP softens the edges of square and saw.
inline double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// sin(2 pi x) from a table with linear steps: synthesis calls it for every sample of every
// voice, and its error (under 3e-7) is far below what a 16-bit output can hold.
inline double sinTurns(double x) {
    constexpr int kSize = 8192;
    static const std::array<double, kSize + 1> table = [] {
        std::array<double, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[std::size_t(i)] = std::sin(kTwoPi * double(i) / kSize);
        return t;
    }();
    double f = (x - std::floor(x)) * kSize;
    int i = int(f);
    if (i >= kSize) i = kSize - 1;
    const double frac = f - double(i);
    return table[std::size_t(i)] + (table[std::size_t(i) + 1] - table[std::size_t(i)]) * frac;
}

inline double waveSample(Wave w, double phase, double dt) {
    switch (w) {
        case Wave::Sine: return sinTurns(phase);
        case Wave::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case Wave::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < 0.5 ? 1.0 : -1.0;
            v += polyBlep(phase, dt);
            double p2 = phase + 0.5;
            if (p2 >= 1.0) p2 -= 1.0;
            return v - polyBlep(p2, dt);
        }
    }
    return 0.0;
}

class Noise {
public:
    Noise(NoiseColour c, std::uint64_t seed) : colour_(c), rng_(seed) {}
    float next() {
        float w = rng_.bipolar();
        switch (colour_) {
            case NoiseColour::White: return w;
            case NoiseColour::Pink: {
                // Paul Kellet's economy pink filter.
                b0_ = 0.99765f * b0_ + w * 0.0990460f;
                b1_ = 0.96300f * b1_ + w * 0.2965164f;
                b2_ = 0.57000f * b2_ + w * 1.0526913f;
                return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
            }
            case NoiseColour::Brown: {
                b0_ = (b0_ + 0.02f * w) / 1.02f;
                return b0_ * 3.5f;
            }
        }
        return w;
    }

private:
    NoiseColour colour_;
    Rng rng_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

enum class FilterType { None, Lowpass, Highpass, Bandpass };

// RBJ cookbook biquad, direct form I.
class Biquad {
public:
    void set(FilterType type, double freq, double q, double rate) {
        type_ = type;
        freq = std::fmin(std::fmax(freq, 10.0), rate * 0.45);
        q = std::fmax(q, 0.05);
        const double w0 = kTwoPi * freq / rate;
        const double cw = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
        double b0 = 0, b1 = 0, b2 = 0;
        const double a0 = 1.0 + alpha, a1 = -2.0 * cw, a2 = 1.0 - alpha;
        switch (type) {
            case FilterType::None: return;
            case FilterType::Lowpass: b0 = (1.0 - cw) / 2.0; b1 = 1.0 - cw; b2 = b0; break;
            case FilterType::Highpass: b0 = (1.0 + cw) / 2.0; b1 = -(1.0 + cw); b2 = b0; break;
            case FilterType::Bandpass: b0 = alpha; b1 = 0; b2 = -alpha; break;
        }
        b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
    }
    float process(float x) {
        if (type_ == FilterType::None) return x;
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
        return float(y);
    }

private:
    FilterType type_ = FilterType::None;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// "A4" = 440 Hz, "C#5", "Bb3"; returns a negative number when the text is no note.
inline double noteFrequency(std::string_view n) {
    if (n.size() < 2) return -1;
    static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char l = n[0];
    if (l >= 'a' && l <= 'g') l = char(l - 'a' + 'A');
    if (l < 'A' || l > 'G') return -1;
    int semi = kSemis[l - 'A'];
    std::size_t i = 1;
    if (n[i] == '#') { ++semi; ++i; }
    else if (n[i] == 'b') { --semi; ++i; }
    if (i >= n.size()) return -1;
    int octave = 0;
    bool neg = false;
    if (n[i] == '-') { neg = true; ++i; }
    if (i >= n.size()) return -1;
    for (; i < n.size(); ++i) {
        if (n[i] < '0' || n[i] > '9') return -1;
        octave = octave * 10 + (n[i] - '0');
    }
    if (neg) octave = -octave;
    const int midi = (octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace vt::synth
