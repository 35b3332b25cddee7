#pragma once
// One layer of a clip recipe: a tone, a sweep, noise, a chord or a melody, shaped by an envelope,
// a filter and slow modulation, placed once or many times in the clip. Internal to the module.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/detail/SynthDsp.hpp"

namespace vt::synth {

struct Envelope {
    double attack = 0.002, decay = 0, sustain = 1, release = 0.005;
    // Gain at t seconds into a sound that lasts `length` seconds.
    double at(double t, double length) const;
};

struct FilterSpec {
    FilterType type = FilterType::None;
    double freq = 1000, to = -1, q = 0.707;  // to < 0: no sweep
};

struct Modulation {
    double rate = 0, depth = 0;
};

struct Note {
    std::vector<double> freqs;  // empty: a rest
    double beats = 1;
};

struct LayerSpec {
    enum class Kind { Tone, Sweep, Noise, Chord, Melody } kind = Kind::Tone;
    Wave wave = Wave::Sine;
    std::vector<double> harmonics;  // partial amplitudes; replaces the wave when set
    std::vector<double> freqs;      // tone: one, chord: several
    double from = 440, to = 440;    // sweep
    bool expSweep = true;
    NoiseColour colour = NoiseColour::White;
    Modulation vibrato;  // depth in semitones
    Modulation tremolo;  // depth 0..1
    Modulation wobble;   // smooth random gain, depth 0..1
    FilterSpec filter;
    Envelope envelope;
    double gain = 1;
    std::vector<double> starts{0.0};
    double duration = -1;  // < 0: to the end of the clip
    int repeatCount = 1;
    double repeatEvery = 0;
    int scatterCount = 0;  // > 0: placed at random times instead of `starts`
    double scatterFrom = 0, scatterTo = 0;
    double pitchLo = 1, pitchHi = 1, gainLo = 1, gainHi = 1;
    double tempo = 120;  // melody
    double legato = 0.9;
    std::vector<Note> notes;
};

// Reads a layer; false with `problem` set when the layer cannot be used.
bool parseLayer(const nlohmann::json& j, LayerSpec& out, std::string& problem);

// Renders one placement of the layer into `out` (added, not replaced), `length` samples.
void renderLayer(const LayerSpec& spec, double pitch, double gain, std::uint64_t seed, int rate, float* out,
                 int length);

}  // namespace vt::synth
