/*
 * Renders a JSON recipe into one buffer of samples. The settings are read first, then each layer
 * is rendered at the starts placements() gives, then a loop's overhang is folded into its start
 * and the result is scaled to the wanted peak. Problems in the recipe are gathered and logged as
 * one line; a missing or bad duration gives an empty clip, while a bad layer is left out and the
 * rest still sounds.
 */
#include "platform/audio/detail/ClipSynth.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/detail/SynthLayer.hpp"
#include "platform/core/Log.hpp"

namespace vt {

namespace {
using Json = nlohmann::json;

struct Placement {
    double start, pitch, gain;
};

std::vector<Placement> placements(const synth::LayerSpec& s, synth::Rng& rng) {
    std::vector<Placement> base;
    if (s.scatterCount > 0) {
        for (int i = 0; i < s.scatterCount; ++i) {
            // The draws come in the order time, pitch, gain; changing it would change what a given
            // seed sounds like.
            double t = rng.range(s.scatterFrom, s.scatterTo);
            double p = rng.range(s.pitchLo, s.pitchHi);
            double g = rng.range(s.gainLo, s.gainHi);
            base.push_back({t, p, g});
        }
    } else {
        for (double t : s.starts) base.push_back({t, 1, 1});
    }
    std::vector<Placement> out;
    // A start of 0.5 with a repeatCount of 3 and a repeatEvery of 0.25 gives 0.5, 0.75 and 1.0,
    // all with the same pitch and gain.
    for (const Placement& p : base)
        for (int k = 0; k < s.repeatCount; ++k) out.push_back({p.start + k * s.repeatEvery, p.pitch, p.gain});
    return out;
}

// Leaves v alone unless a valid number is there, so the caller's value serves as the default; an
// absent key adds no problem here.
bool readNumber(const Json& j, const char* key, double& v, double lo, double hi, std::vector<std::string>& problems) {
    if (!j.contains(key)) return false;
    if (!j[key].is_number() || j[key].get<double>() < lo || j[key].get<double>() > hi) {
        problems.push_back(std::string("\"") + key + "\" out of range");
        return false;
    }
    v = j[key].get<double>();
    return true;
}
}  // namespace

ClipData ClipSynth::render(const Json& recipe, int rate, const std::string& where) {
    ClipData clip;
    clip.sampleRate = rate;
    std::vector<std::string> problems;
    auto report = [&] {
        if (problems.empty()) return;
        std::string line = "audio: " + where + ": ";
        for (std::size_t i = 0; i < problems.size(); ++i) line += (i ? "; " : "") + problems[i];
        Log::error(line);
    };
    if (!recipe.is_object()) {
        problems.push_back("a recipe must be an object; the clip is empty");
        report();
        return clip;
    }
    static const char* kKeys[] = {"duration", "loop", "crossfade", "peak", "seed", "layers", "comment"};
    for (auto& item : recipe.items()) {
        // A name, not a structured binding: clang 14 (the browser build's) cannot capture those.
        const std::string& k = item.key();
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* x) { return k == x; }) == std::end(kKeys))
            problems.push_back("unknown key \"" + k + "\"");
    }
    double duration = 0;
    if (!readNumber(recipe, "duration", duration, 0.001, 60, problems)) {
        problems.push_back("needs a \"duration\" from 0.001 to 60 s; the clip is empty");
        report();
        return clip;
    }
    const bool loop = recipe.value("loop", false) == true;
    double crossfade = loop ? 0.05 : 0;
    if (loop) readNumber(recipe, "crossfade", crossfade, 0, duration / 2, problems);
    double peak = 0.8;
    readNumber(recipe, "peak", peak, 0.01, 1, problems);
    double seed = 1;
    readNumber(recipe, "seed", seed, 0, 1e9, problems);

    const int n = std::max(1, int(std::lround(duration * rate)));
    const int x = int(std::lround(crossfade * rate));
    // Loops are rendered a crossfade longer and the overhang is folded back over the start.
    std::vector<float> buf(std::size_t(n + x), 0.0f);
    const Json layers = recipe.value("layers", Json());
    if (!layers.is_array() || layers.empty()) problems.push_back("\"layers\" must be a non-empty list");
    else
        for (std::size_t li = 0; li < layers.size(); ++li) {
            synth::LayerSpec spec;
            std::string problem;
            if (!synth::parseLayer(layers[li], spec, problem)) {
                problems.push_back("layer " + std::to_string(li) + " left out: " + problem);
                continue;
            }
            // Each layer has its own sequence, seed 1 and layer 2 giving 7921, so its random
            // values do not depend on how many the earlier layers drew.
            synth::Rng rng(std::uint64_t(seed) * 7919u + li);
            std::uint64_t voiceSeed = rng.next();
            for (const Placement& p : placements(spec, rng)) {
                const int start = int(std::lround(p.start * rate));
                if (start >= int(buf.size())) continue;
                const int room = int(buf.size()) - start;
                // A negative duration means up to the end of the buffer; a longer one than fits is
                // cut there.
                const int len = spec.duration < 0 ? room : std::min(room, int(std::lround(spec.duration * rate)));
                synth::renderLayer(spec, p.pitch, p.gain, voiceSeed++, rate, buf.data() + start, len);
            }
        }
    // With n = 48000 and x = 2400, sample 0 becomes old sample 48000, which follows 47999, so the
    // loop's seam is continuous; the weight then moves over to the original start.
    for (int i = 0; i < x; ++i) {
        const float w = float(i) / float(x);
        buf[std::size_t(i)] = buf[std::size_t(i)] * w + buf[std::size_t(n + i)] * (1.0f - w);
    }
    buf.resize(std::size_t(n));
    float maxAbs = 0;
    for (float v : buf) maxAbs = std::max(maxAbs, std::fabs(v));
    // A loudest sample of 0.4 and a peak of 0.8 double everything; silence is left alone, as
    // scaling it would divide by zero.
    if (maxAbs > 0)
        for (float& v : buf) v *= float(peak) / maxAbs;
    clip.samples = std::move(buf);
    report();
    return clip;
}

}  // namespace vt
