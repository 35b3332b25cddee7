/*
 * Turns the JSON of one layer into a LayerSpec, checking types and ranges on the way. parseLayer
 * drives a Reader, whose methods return a usable default after a failure, so parsing runs on to
 * the end and the result is decided once, by whether the problem text is still empty. The Reader
 * writes into the caller's string, and only the first failure is kept. On false the spec may be
 * partly filled.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "platform/audio/detail/SynthLayer.hpp"

namespace vt::synth {

namespace {
using Json = nlohmann::json;

// Reads the fields of one layer; the first problem sticks and makes the layer unusable.
class Reader {
public:
    explicit Reader(std::string& problem) : problem_(problem) {}
    bool ok() const { return problem_.empty(); }
    void fail(const std::string& what) {
        if (problem_.empty()) problem_ = what;
    }

    // A missing key returns def without a range check, which lets callers use a default outside
    // the range as a marker: "duration" defaults to -1, yet a written -1 is refused because it is
    // below 0.0005.
    double number(const Json& j, const char* key, double def, double lo, double hi) {
        if (!j.contains(key)) return def;
        const Json& v = j[key];
        // The type test has to come first, since get<double>() throws on a string or an object.
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
            fail(std::string("\"") + key + "\" must be a number from " + fmt(lo) + " to " + fmt(hi));
            return def;
        }
        return v.get<double>();
    }
    // Both number limits are exclusive. A null value, which parseLayer passes for a missing key,
    // matches neither branch and so fails, making the key required. The 440 only keeps parsing
    // going.
    double frequency(const Json& v, const char* what) {
        if (v.is_number() && v.get<double>() > 0 && v.get<double>() < 24000) return v.get<double>();
        if (v.is_string()) {
            double f = noteFrequency(v.get<std::string>());
            if (f > 0) return f;
        }
        fail(std::string(what) + " must be a frequency in Hz or a note such as \"A4\"");
        return 440;
    }
    // Accepts a string of notes, an array or a single value. An empty result is not an error here:
    // a melody takes it as a rest, while parseLayer refuses it for a chord.
    std::vector<double> chord(const Json& v) {
        std::vector<double> out;
        if (v.is_string()) {
            // "C4 E4 G4", or "-" for a rest
            std::string s = v.get<std::string>();
            std::size_t i = 0;
            while (i < s.size()) {
                while (i < s.size() && s[i] == ' ') ++i;
                std::size_t e = s.find(' ', i);
                if (e == std::string::npos) e = s.size();
                if (e > i) {
                    std::string tok = s.substr(i, e - i);
                    // Tokens stay strings, so a number inside the text is refused: "440 C4" fails,
                    // while the array [440, "C4"] works.
                    if (tok != "-") out.push_back(frequency(Json(tok), "a note"));
                }
                i = e;
            }
        } else if (v.is_array()) {
            for (const Json& n : v) out.push_back(frequency(n, "a note"));
        } else {
            out.push_back(frequency(v, "a note"));
        }
        return out;
    }
    // A missing rate or depth reads as 0. The unit of maxDepth is up to the caller: semitones for
    // vibrato, a share of the gain for tremolo and wobble.
    Modulation modulation(const Json& j, const char* key, double maxDepth) {
        Modulation m;
        if (!j.contains(key)) return m;
        const Json& v = j[key];
        if (!v.is_object()) {
            fail(std::string("\"") + key + "\" must be {\"rate\", \"depth\"}");
            return m;
        }
        m.rate = number(v, "rate", 0, 0, 1000);
        m.depth = number(v, "depth", 0, 0, maxDepth);
        return m;
    }
    // Checking min <= low <= high <= max bounds both ends with three comparisons. lo and hi are
    // written only after every check, so a bad pair leaves them as they were.
    void range(const Json& j, const char* key, double& lo, double& hi, double min, double max) {
        if (!j.contains(key)) return;
        const Json& v = j[key];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number() ||
            v[0].get<double>() < min || v[1].get<double>() > max || v[0].get<double>() > v[1].get<double>()) {
            fail(std::string("\"") + key + "\" must be [low, high]");
            return;
        }
        lo = v[0].get<double>();
        hi = v[1].get<double>();
    }
    template <class E>
    E choice(const Json& j, const char* key, E def, std::initializer_list<std::pair<const char*, E>> names) {
        if (!j.contains(key)) return def;
        if (j[key].is_string())
            for (auto& [n, e] : names)
                if (j[key].get<std::string>() == n) return e;
        std::string list;
        for (auto& [n, e] : names) list += std::string(list.empty() ? "" : ", ") + n;
        fail(std::string("\"") + key + "\" must be one of " + list);
        return def;
    }

private:
    // to_string writes six decimals. 0.05 becomes "0.050000" and is cut to "0.05"; 24000 is cut to
    // "24000." and then loses the point, which has kept its own zeros from being stripped.
    static std::string fmt(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    std::string& problem_;
};

// Top-level keys only; those inside "filter", "envelope" and the like are not checked. A new layer
// field must be added here too, or layers using it are refused. "comment" is accepted but never
// read.
const std::set<std::string>& knownKeys() {
    static const std::set<std::string> keys = {
        "type",     "freq",    "wave",   "harmonics", "from",    "to",      "curve",    "color",
        "notes",    "tempo",   "legato", "vibrato",   "tremolo", "wobble",  "filter",   "envelope",
        "gain",     "start",   "at",     "duration",  "repeat",  "scatter", "comment"};
    return keys;
}
}  // namespace

// Expects a default-constructed spec: harmonics and notes are appended to, and absent blocks such
// as "filter" leave their fields untouched.
bool parseLayer(const Json& j, LayerSpec& s, std::string& problem) {
    // Reader takes any text in problem as a failure, so an old message has to go first.
    problem.clear();
    Reader r(problem);
    if (!j.is_object()) {
        r.fail("a layer must be an object");
        return false;
    }
    for (auto& [k, v] : j.items())
        if (!knownKeys().count(k)) r.fail("unknown key \"" + k + "\"");
    using K = LayerSpec::Kind;
    s.kind = r.choice(j, "type", K::Tone,
                      {{"tone", K::Tone}, {"sweep", K::Sweep}, {"noise", K::Noise}, {"chord", K::Chord},
                       {"melody", K::Melody}});
    if (!j.contains("type")) r.fail("missing \"type\"");
    s.wave = r.choice(j, "wave", Wave::Sine,
                      {{"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw}});
    if (j.contains("harmonics")) {
        if (!j["harmonics"].is_array() || j["harmonics"].empty() || j["harmonics"].size() > 64) r.fail("\"harmonics\" must be a list of amplitudes");
        else
            for (const Json& a : j["harmonics"]) {
                if (!a.is_number()) r.fail("\"harmonics\" must be a list of amplitudes");
                else s.harmonics.push_back(a.get<double>());
            }
    }
    // Each kind reads just its own keys. One that belongs to another kind, such as "tempo" on a
    // tone, passes the key check and is ignored.
    switch (s.kind) {
        case K::Tone: s.freqs = {r.frequency(j.value("freq", Json()), "\"freq\"")}; break;
        case K::Chord: s.freqs = r.chord(j.value("notes", Json())); break;
        case K::Sweep:
            s.from = r.frequency(j.value("from", Json()), "\"from\"");
            s.to = r.frequency(j.value("to", Json()), "\"to\"");
            s.expSweep = r.choice(j, "curve", true, {{"exp", true}, {"linear", false}});
            break;
        case K::Noise:
            s.colour = r.choice(j, "color", NoiseColour::White,
                                {{"white", NoiseColour::White}, {"pink", NoiseColour::Pink}, {"brown", NoiseColour::Brown}});
            break;
        case K::Melody: {
            s.tempo = r.number(j, "tempo", 120, 20, 400);
            s.legato = r.number(j, "legato", 0.9, 0.05, 4);
            const Json notes = j.value("notes", Json());
            if (!notes.is_array() || notes.empty()) r.fail("\"notes\" must be a list of [note, beats]");
            else
                for (const Json& n : notes) {
                    // The size is tested before n[1] is read. Beats must be above zero, for rests
                    // as well.
                    if (!n.is_array() || n.size() != 2 || !n[1].is_number() || n[1].get<double>() <= 0) {
                        r.fail("each note must be [note, beats]");
                        break;
                    }
                    // The first element goes through chord(), so one melody step can be a note,
                    // several notes or a rest: ["C4 E4", 2] holds two notes for two beats.
                    s.notes.push_back({r.chord(n[0]), n[1].get<double>()});
                }
            break;
        }
    }
    if (s.kind == K::Chord && s.freqs.empty()) r.fail("\"notes\" must name at least one note");
    s.vibrato = r.modulation(j, "vibrato", 24);
    // A depth of at most 1 keeps the gain factor in renderLayer from going below zero.
    s.tremolo = r.modulation(j, "tremolo", 1);
    s.wobble = r.modulation(j, "wobble", 1);
    if (j.contains("filter")) {
        const Json& f = j["filter"];
        if (!f.is_object()) r.fail("\"filter\" must be an object");
        else {
            // A filter block without a type is a lowpass; with no block at all the type stays None
            // and renderLayer skips filtering.
            s.filter.type = r.choice(f, "type", FilterType::Lowpass,
                                     {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass},
                                      {"bandpass", FilterType::Bandpass}});
            s.filter.freq = r.number(f, "freq", 1000, 10, 24000);
            s.filter.to = r.number(f, "to", -1, 10, 24000);
            s.filter.q = r.number(f, "q", 0.707, 0.05, 50);
        }
    }
    if (j.contains("envelope")) {
        const Json& e = j["envelope"];
        if (!e.is_object()) r.fail("\"envelope\" must be an object");
        else {
            s.envelope.attack = r.number(e, "attack", 0.002, 0, 60);
            s.envelope.decay = r.number(e, "decay", 0, 0, 60);
            // Needs decay to be read first, as the default depends on it: {"decay": 0.3} alone
            // falls to silence, while an envelope without decay holds full level.
            s.envelope.sustain = r.number(e, "sustain", s.envelope.decay > 0 ? 0 : 1, 0, 1);
            s.envelope.release = r.number(e, "release", 0.005, 0, 60);
        }
    }
    s.gain = r.number(j, "gain", 1, 0, 16);
    s.duration = r.number(j, "duration", -1, 0.0005, 120);
    if (j.contains("at")) {
        // The spec starts with one placement at 0, which would otherwise play besides the listed
        // times. When "at" is present, "start" is not read.
        s.starts.clear();
        if (!j["at"].is_array() || j["at"].empty()) r.fail("\"at\" must be a list of times");
        else
            for (const Json& t : j["at"]) {
                if (!t.is_number() || t.get<double>() < 0) r.fail("\"at\" must be a list of times");
                else s.starts.push_back(t.get<double>());
            }
    } else {
        s.starts = {r.number(j, "start", 0, 0, 120)};
    }
    if (j.contains("repeat")) {
        const Json& p = j["repeat"];
        if (!p.is_object()) r.fail("\"repeat\" must be {\"count\", \"every\"}");
        else {
            // Fractions are cut off, so 2.7 counts as 2.
            s.repeatCount = int(r.number(p, "count", 1, 1, 4096));
            s.repeatEvery = r.number(p, "every", 0, 0, 120);
        }
    }
    if (j.contains("scatter")) {
        const Json& p = j["scatter"];
        if (!p.is_object()) r.fail("\"scatter\" must be an object");
        else {
            // The default of 1 means that even an empty "scatter" object turns scattering on,
            // since 0 is the off state.
            s.scatterCount = int(r.number(p, "count", 1, 1, 4096));
            s.scatterFrom = r.number(p, "from", 0, 0, 120);
            // scatterFrom is both default and lower limit, so the window cannot run backwards and
            // a missing "to" gives a single point in time.
            s.scatterTo = r.number(p, "to", s.scatterFrom, s.scatterFrom, 120);
            r.range(p, "pitch", s.pitchLo, s.pitchHi, 0.05, 20);
            r.range(p, "gain", s.gainLo, s.gainHi, 0, 16);
        }
    }
    return r.ok();
}

}  // namespace vt::synth
