// The shipped clips exist, are sound, and sound like what they are; broken recipes are reported
// and give a safe clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/audio/detail/SynthDsp.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace vt::test {

namespace {
// Energy at one frequency (Goertzel), normalised by length.
double power(const std::vector<float>& s, std::size_t from, std::size_t to, double hz, int rate) {
    // Goertzel's recurrence measures one frequency without a full transform; c is its only
    // coefficient and s1 and s2 hold the last two outputs. At 50 Hz and 48000 samples a second, w
    // is about 0.00654 radians per sample.
    const double w = 2 * std::numbers::pi * hz / rate, c = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s0 = s[i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Dividing by the length twice makes the result independent of how long the range is: a steady
    // sine of amplitude 0.5 on the probed frequency gives about 0.0625 for a short clip and a long
    // one alike. An empty range gives 0/0, which is NaN.
    return (s1 * s1 + s2 * s2 - c * s1 * s2) / double(to - from) / double(to - from);
}
// The strongest frequency among candidates spread over [lo, hi].
double loudestFrequency(const std::vector<float>& s, std::size_t from, std::size_t to, int rate, double lo, double hi) {
    // Starting below zero lets a silent clip's power of 0 still count as a find. NaN compares
    // false, so an empty clip returns lo.
    double best = lo, bestPower = -1;
    // Candidates rise by 1 percent, so the grid is equally fine in pitch at both ends. From 200 Hz
    // the 149th step lands near 880.9 Hz, with neighbours about 9 Hz away. A longer clip has
    // narrower peaks, so a pure tone can fall between two candidates.
    for (double f = lo; f <= hi; f *= 1.01)
        if (double p = power(s, from, to, f, rate); p > bestPower) { bestPower = p; best = f; }
    return best;
}
// Counts sign changes per second, with zero taken as positive. A plain sine crosses twice per
// cycle, so the limit of 300 used below matches a 150 Hz sine.
double zeroCrossingRate(const std::vector<float>& s, int rate) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return double(n) * rate / double(s.size());
}
}  // namespace

class AudioClips : public ::testing::Test {
protected:
    // The world must stay declared before the library, because the reference is initialised from
    // it.
    World world;
    ClipLibrary& library = world.service<ClipLibrary>();
    const ClipData& data(const char* name) {
        AudioClip c = library.get(name);
        // A missing clip records a failure but does not stop the test, so a stand-by empty
        // ClipData is returned for the caller to go on with. It is static because a reference to
        // it leaves the function. The local handle dies on return too, so the reference relies on
        // the samples being held elsewhere.
        EXPECT_TRUE(c) << name;
        static const ClipData none;
        return c ? *c.data() : none;
    }
};

TEST_F(AudioClips, every_clip_the_game_names_is_shipped_and_sound) {
    struct Expect {
        const char* name;
        double minSeconds, maxSeconds;
        bool loops;
    } clips[] = {
        {"countdown_beep", 0.05, 0.5, false}, {"go_beep", 0.2, 1.5, false},     {"checkpoint_tick", 0.02, 0.5, false},
        {"button_click", 0.01, 0.2, false},   {"coin_pickup", 0.1, 1.0, false},  {"cheer_1", 1.0, 5.0, false},
        {"cheer_2", 1.0, 5.0, false},         {"cheer_3", 1.0, 5.0, false},      {"fireworks", 1.5, 8.0, false},
        {"eat_sound", 0.2, 2.0, false},       {"water_splash", 0.4, 3.0, false}, {"nitro_cheer", 0.5, 4.0, false},
        {"ambience_wind", 4.0, 30.0, true},   {"ambience_birds", 4.0, 30.0, true}, {"ambience_city", 4.0, 30.0, true},
        {"ambience_outskirts", 4.0, 30.0, true},
        {"menu_music", 4.0, 60.0, true},      {"engine_loop", 0.2, 4.0, true},  {"hit_sound", 0.1, 1.5, false},
    };
    // Must exist before the loop, since asking for a clip's data can synthesise it and log
    // problems with its recipe.
    LogCapture log;
    for (const Expect& e : clips) {
        const ClipData& d = data(e.name);
        EXPECT_EQ(d.sampleRate, 48000) << e.name;
        EXPECT_GE(d.seconds(), e.minSeconds) << e.name;
        EXPECT_LE(d.seconds(), e.maxSeconds) << e.name;
        float peak = 0;
        // Finiteness needs its own flag: std::max keeps the old peak when compared with NaN, so a
        // NaN sample would not show up in the peak.
        bool finite = true;
        for (float v : d.samples) {
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_TRUE(finite) << e.name;
        EXPECT_GT(peak, 0.3f) << e.name;
        EXPECT_LE(peak, 1.0f) << e.name;
        // With fewer than two samples there is no step to measure, and front() and back() are
        // undefined on an empty vector.
        if (d.samples.size() < 2) continue;
        // Loops have no seam: the step from the last sample to the first is an ordinary step.
        // One-shots fade in and out rather than click.
        float maxStep = 0;
        for (std::size_t i = 1; i < d.samples.size(); ++i) maxStep = std::max(maxStep, std::fabs(d.samples[i] - d.samples[i - 1]));
        const float seam = std::fabs(d.samples.front() - d.samples.back());
        if (e.loops) {
            // The limit is relative to the clip itself: if its largest inner step is 0.08, a jump
            // of 0.08 at the wrap is no more audible than the rest of the waveform.
            EXPECT_LE(seam, maxStep) << e.name;
        } else {
            EXPECT_LT(std::fabs(d.samples.back()), 0.02f) << e.name;
        }
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(AudioClips, beeps_ring_at_their_pitch_and_go_is_higher_and_longer) {
    const ClipData& beep = data("countdown_beep");
    const ClipData& go = data("go_beep");
    const double beepHz = loudestFrequency(beep.samples, 0, beep.samples.size(), 48000, 200, 4000);
    const double goHz = loudestFrequency(go.samples, 0, go.samples.size(), 48000, 200, 4000);
    // The tolerance of 20 Hz covers the 1 percent grid. The factor of 1.2 below asks for at least
    // about 1057 Hz, far more than grid error could produce.
    EXPECT_NEAR(beepHz, 880, 20);
    EXPECT_GT(goHz, beepHz * 1.2);
    EXPECT_GT(go.seconds(), beep.seconds());
}

TEST_F(AudioClips, the_engine_is_a_harmonic_loop_that_repeats_every_firing_cycle) {
    const ClipData& e = data("engine_loop");
    // Strong at the 50 Hz fundamental and its harmonics, weak between them.
    const std::size_t n = e.samples.size();
    // 75 Hz lies midway between two harmonics. A clip of 0.2 s resolves about 5 Hz, so the 25 Hz
    // gap keeps the fundamental from leaking much into the probe. A factor of 20 in power is about
    // 13 dB.
    EXPECT_GT(power(e.samples, 0, n, 50, 48000), 20 * power(e.samples, 0, n, 75, 48000));
    EXPECT_GT(power(e.samples, 0, n, 100, 48000), 20 * power(e.samples, 0, n, 125, 48000));
    // Two firing cycles apart (40 ms) it looks like itself.
    const std::size_t lag = 1920;
    double same = 0, energy = 0;
    // Normalised autocorrelation: 1 means an exact repeat after 1920 samples, which is two
    // 960-sample periods of 50 Hz. Writing i + lag < n avoids the unsigned wrap that n - lag would
    // have on a short clip.
    for (std::size_t i = 0; i + lag < n; ++i) {
        same += double(e.samples[i]) * e.samples[i + lag];
        energy += double(e.samples[i]) * e.samples[i];
    }
    EXPECT_GT(same / energy, 0.8);
}

TEST_F(AudioClips, crowds_and_splashes_are_noisy_and_music_is_tonal) {
    // Noise crosses zero far more often than a melody line does.
    for (const char* noisy : {"cheer_1", "cheer_2", "cheer_3", "water_splash", "ambience_wind"})
        EXPECT_GT(zeroCrossingRate(data(noisy).samples, 48000), 300) << noisy;
    const ClipData& music = data("menu_music");
    // The C major scale carries the tune: its notes outweigh the notes a semitone off.
    double inKey = 0, offKey = 0;
    for (const char* n : {"C5", "D5", "E5", "G5", "A5"}) inKey += power(music.samples, 0, music.samples.size(), synth::noteFrequency(n), 48000);
    for (const char* n : {"C#5", "D#5", "F#5", "G#5", "A#5"}) offKey += power(music.samples, 0, music.samples.size(), synth::noteFrequency(n), 48000);
    EXPECT_GT(inKey, 10 * offKey);
}

TEST(AudioNoteNames, name_their_equal_tempered_frequency) {
    // A negative hz marks a name that must be refused: H is no note here, "A" and "C#" lack an
    // octave, and "A4x" has trailing text. Octaves double, so A-1 is 440 / 32 = 13.75.
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.6256}, {"C#5", 554.3653}, {"Bb3", 233.0819},
                 {"e6", 1318.5102}, {"A-1", 13.75}, {"H4", -1}, {"A", -1}, {"C#", -1}, {"A4x", -1}};
    for (const Case& c : cases) {
        if (c.hz < 0) {
            EXPECT_LT(synth::noteFrequency(c.name), 0) << c.name;
        } else {
            EXPECT_NEAR(synth::noteFrequency(c.name), c.hz, 1e-3) << c.name;
        }
    }
}

TEST(AudioClipRecipes, damaged_input_is_reported_in_one_line_and_gives_a_safe_clip) {
    World world;
    struct Case {
        const char* text;
        const char* expectLog;
        const char* clip;  // nullptr: no clip at all
        // True when the clip must be silent. The test below is all_of, so a clip with no samples
        // counts as silent too.
        bool empty;
    } cases[] = {
        {"{ not json", "not a JSON object", nullptr, true},
        {R"({"clips": []})", "not a JSON object", nullptr, true},
        {R"({"clips": {"a": {"layers": [{"type": "tone", "freq": 440}]}}})", "needs a \"duration\"", "a", true},
        {R"({"clips": {"a": {"duration": 0.1, "layers": [{"type": "tone", "freq": "Z9"}, {"type": "noise"}]}}})",
         "layer 0 left out", "a", false},
        {R"({"clips": {"a": {"duration": 0.1, "layers": [{"type": "tone", "frq": 440}, {"type": "noise"}]}}})",
         "unknown key \"frq\"", "a", false},
        {R"({"clips": {"a": {"duration": 0.1, "layers": [{"type": "buzz"}]}}})", "must be one of tone", "a", true},
        {R"({"clips": {"a": {"duration": 0.1, "peak": 5, "layers": [{"type": "noise", "gain": -1}]}}})",
         "\"peak\" out of range", "a", true},
        {R"({"clips": {"a": "beep"}})", "must be an object", "a", true},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A new log for each case, made before the library so that it also catches what the
        // constructor reports.
        LogCapture log;
        ClipLibrary lib(world, ClipLibrary::Text{c.text, "case " + std::to_string(i++)});
        if (c.clip) {
            AudioClip clip = lib.find(c.clip);
            // The clip must be checked before data() is dereferenced. Fetching the data comes
            // before the log is counted, so messages from synthesis are included.
            ASSERT_TRUE(clip) << c.text;
            const auto& d = *clip.data();
            const bool silent = std::all_of(d.samples.begin(), d.samples.end(), [](float v) { return v == 0; });
            EXPECT_EQ(silent, c.empty) << c.text;
        } else {
            EXPECT_TRUE(lib.names().empty()) << c.text;
        }
        // One line is required even for the recipe with both a peak of 5 and a gain of -1. The
        // assertion also guards the index below.
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_NE(log.lines()[0].find(c.expectLog), std::string::npos) << log.lines()[0];
    }
}

TEST(AudioClipRecipes, a_missing_recipe_file_leaves_an_empty_library_and_names_the_file) {
    World world;
    LogCapture log;
    ClipLibrary lib(world, "audio/no-such-file.json");
    EXPECT_TRUE(lib.names().empty());
    EXPECT_FALSE(lib.get("countdown_beep"));
    // The first line comes from building the library, the second from asking it for a name it
    // lacks.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("no-such-file.json"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("no clip named \"countdown_beep\""), std::string::npos);
}

}  // namespace vt::test
