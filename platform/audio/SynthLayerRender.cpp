/*
 * Renders one placement of a layer and adds it to the output. renderLayer fills a private buffer
 * from the oscillators or the noise source, runs the filter over it, then applies gain, wobble,
 * envelope and tremolo while mixing. Oscillator phase, filter history and wobble points carry over
 * from sample to sample, so samples must be produced in order. Melodies differ in that each note
 * gets its own envelope.
 */
#include <algorithm>
#include <vector>

#include "platform/audio/detail/SynthLayer.hpp"

namespace vt::synth {

double Envelope::at(double t, double length) const {
    if (t < 0 || t >= length) return 0;
    // Attack is served first and release gets what is left: with length 0.1, attack 0.08 and
    // release 0.05, release shrinks to 0.02. The division by a is reached only when a is above
    // zero.
    double a = std::min(attack, length);
    double r = std::min(release, std::max(0.0, length - a));
    double level;
    if (t < a) {
        level = t / a;
    } else {
        // Exponential fall to the sustain level: about 1 % left after `decay` seconds.
        double u = t - a;
        level = decay > 0 ? sustain + (1.0 - sustain) * std::exp(-4.6 * u / decay) : sustain;
        // The exponential alone would never reach zero, so with no sustain a second stretch of
        // `decay` seconds fades it out linearly: half at 1.5 times decay, silent at 2.
        if (decay > 0 && sustain <= 0 && u > decay) level *= std::max(0.0, 1.0 - (u - decay) / decay);
    }
    // Scales whatever level has been reached, so a release that cuts into the decay starts without
    // a jump.
    if (r > 0 && t > length - r) level *= (length - t) / r;
    return level;
}

namespace {

// One oscillator voice: a wave or a sum of harmonics, with vibrato.
class Voice {
public:
    Voice(const LayerSpec& s, int rate) : spec_(s), rate_(rate) {}
    double next(double freq, double t) {
        if (spec_.vibrato.depth > 0)
            freq *= std::exp2(spec_.vibrato.depth / 12.0 * sinTurns(spec_.vibrato.rate * t));
        const double dt = freq / rate_;
        double v = 0;
        if (!spec_.harmonics.empty()) {
            const double nyquist = 0.45 * rate_;
            for (std::size_t k = 0; k < spec_.harmonics.size(); ++k) {
                // Partials rise in frequency, so the first one too high ends the sum. At a rate of
                // 48000 the limit is 21600: a 5000 Hz note keeps four partials and drops the fifth
                // at 25000.
                if (freq * double(k + 1) >= nyquist) break;
                v += spec_.harmonics[k] * sinTurns(phase_ * double(k + 1));
            }
        } else {
            v = waveSample(spec_.wave, phase_, dt);
        }
        phase_ += dt;
        // waveSample expects a phase within one turn. Dropping whole turns does not disturb the
        // partials, which use whole multiples of it.
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    const LayerSpec& spec_;
    int rate_;
    double phase_ = 0;
};

void renderNotes(const LayerSpec& s, const std::vector<double>& freqs, double pitch, int rate, float* out,
                 int length, const Envelope* env) {
    if (freqs.empty()) return;
    // Keeps chords of different sizes at similar loudness: four notes get 0.5 each, not 0.25.
    const double share = 1.0 / std::sqrt(double(freqs.size()));
    const double seconds = double(length) / rate;
    for (double f : freqs) {
        Voice v(s, rate);
        for (int i = 0; i < length; ++i) {
            const double t = double(i) / rate;
            double x = v.next(f * pitch, t) * share;
            if (env) x *= env->at(t, seconds);
            out[i] += float(x);
        }
    }
}

void renderSweep(const LayerSpec& s, double pitch, int rate, float* out, int length) {
    Voice v(s, rate);
    const double from = s.from * pitch, to = s.to * pitch;
    const double seconds = double(length) / rate;
    const double logRatio = s.expSweep && from > 0 && to > 0 ? std::log2(to / from) : 0.0;
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        const double u = seconds > 0 ? t / seconds : 0;
        // From 200 to 800 Hz, the midpoint is 400 on the exponential curve and 500 on the linear
        // one.
        const double f = s.expSweep ? from * std::exp2(logRatio * u) : from + (to - from) * u;
        out[i] += float(v.next(f, t));
    }
}

void renderMelody(const LayerSpec& s, double pitch, int rate, float* out, int length) {
    const double beat = 60.0 / s.tempo;
    double at = 0;
    for (const Note& n : s.notes) {
        const int start = int(at * rate);
        // Legato changes how long a note sounds, not when the next begins: at tempo 120 and legato
        // 0.9, one beat sounds for 0.45 s and the next starts at 0.5 s. Above 1 the notes overlap
        // and add up. Cutting len at the end of the buffer lets the release still finish inside
        // it.
        const int len = std::min(int(n.beats * beat * s.legato * rate), length - start);
        if (len > 0 && start < length) renderNotes(s, n.freqs, pitch, rate, out + start, len, &s.envelope);
        at += n.beats * beat;
    }
}

// Smooth random gain between points `rate` times a second.
class Wobble {
public:
    Wobble(const Modulation& m, std::uint64_t seed) : m_(m), rng_(seed) { a_ = rng_.unit(); b_ = rng_.unit(); }
    double at(double t) {
        if (m_.depth <= 0 || m_.rate <= 0) return 1;
        double pos = t * m_.rate;
        // Only moves forward, so t must not decrease between calls; the loop allows for several
        // points passing within one sample.
        while (pos >= index_ + 1) { a_ = b_; b_ = rng_.unit(); ++index_; }
        double u = pos - index_;
        // Flattens the slope at both ends, so the gain passes through each random point without a
        // corner.
        u = u * u * (3 - 2 * u);
        return 1.0 - m_.depth * (a_ + (b_ - a_) * u);
    }

private:
    Modulation m_;
    Rng rng_;
    double a_, b_;
    long index_ = 0;
};

}  // namespace

void renderLayer(const LayerSpec& s, double pitch, double gain, std::uint64_t seed, int rate, float* out, int length) {
    if (length <= 0) return;
    // A separate buffer is needed because out may already hold other sound, which this layer's
    // filter and gains must not touch.
    std::vector<float> buf(std::size_t(length), 0.0f);
    using K = LayerSpec::Kind;
    switch (s.kind) {
        case K::Tone:
        case K::Chord: renderNotes(s, s.freqs, pitch, rate, buf.data(), length, nullptr); break;
        case K::Sweep: renderSweep(s, pitch, rate, buf.data(), length); break;
        case K::Noise: {
            Noise n(s.colour, seed);
            for (float& x : buf) x = n.next();
            break;
        }
        case K::Melody: renderMelody(s, pitch, rate, buf.data(), length); break;
    }
    if (s.filter.type != FilterType::None) {
        Biquad bq;
        const double f0 = s.filter.freq * pitch;
        const double f1 = (s.filter.to > 0 ? s.filter.to : s.filter.freq) * pitch;
        bq.set(s.filter.type, f0, s.filter.q, rate);
        for (int i = 0; i < length; ++i) {
            // Glides by equal ratios, so 200 to 3200 Hz passes 800 halfway. Coefficients are
            // renewed every 32 samples to save work, and set() leaves the filter's history alone,
            // so the signal runs on.
            if (f1 != f0 && i % 32 == 0) bq.set(s.filter.type, f0 * std::pow(f1 / f0, double(i) / length), s.filter.q, rate);
            buf[std::size_t(i)] = bq.process(buf[std::size_t(i)]);
        }
    }
    // The changed seed gives the wobble a different random sequence from the noise source above.
    Wobble wobble(s.wobble, seed ^ 0x5bd1e995ull);
    const double seconds = double(length) / rate;
    const bool melody = s.kind == K::Melody;  // its notes carry the envelope
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / rate;
        double g = gain * s.gain * wobble.at(t);
        if (!melody) g *= s.envelope.at(t, seconds);
        // Swings between 1 and 1 - depth, starting midway: depth 0.4 starts at 0.8 and moves
        // between 0.6 and 1.
        if (s.tremolo.depth > 0) g *= 1.0 - s.tremolo.depth * (0.5 + 0.5 * sinTurns(s.tremolo.rate * t));
        out[i] += float(buf[std::size_t(i)] * g);
    }
}

}  // namespace vt::synth
