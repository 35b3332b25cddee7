// Sources in the mix: looping, pitch, stop and seek, and what the game side reads back.
#include <gtest/gtest.h>

#include "AudioFixture.hpp"
#include "platform/core/Log.hpp"

namespace vt::test {

using AudioSources = AudioFixture;

// Each test plays a constant or sine clip through the mixer in frame-sized steps, then compares
// two views of it: the samples in the capture, and what isPlaying and time tell the game. A
// constant clip makes the captured peak equal the gain times the clip's level, so volumes, sums
// and spans of sound can be read straight off the capture. Where several cases share one mixer,
// the capture is cleared between them so that an earlier sound can't count.
TEST_F(AudioSources, a_looping_clip_plays_on_and_a_one_shot_clip_ends_after_its_length) {
    struct Case {
        bool loop;
        double expectSpan;
    } cases[] = {{true, 1.0}, {false, 0.25}};
    for (const Case& c : cases) {
        mixer.clearCapture();
        AudioSource& s = source("Loop", constant(0.5f, 0.25));
        s.setLoop(c.loop);
        const double t0 = playNextFrame(s);
        // The frame spent in playNextFrame and this run make one second together, so the looping
        // clip of 0.25 s goes round four times while the other ends after its first pass.
        runFor(1.0 - kFrame);
        EXPECT_EQ(s.isPlaying(), c.loop) << "loop " << c.loop;
        EXPECT_NEAR(soundSpan(), c.expectSpan, 1.0 / 48000) << "loop " << c.loop;
        // Steady through the loop point: no gap, no click.
        EXPECT_EQ(capture().peak(t0, t0 + c.expectSpan), 0.5f);
        // The window stops one sample short of the end: a single silent sample would lower the
        // rms, though not the peak.
        EXPECT_EQ(capture().rms(t0, t0 + c.expectSpan - 1.0 / 48000), 0.5f);
        if (!c.loop) {
            EXPECT_EQ(s.time(), 0.0f);
        }
        world.destroy(s.object());
        // A destroy takes effect at the end of a frame, so this step clears the source away before
        // the next case makes its own.
        world.step(kFrame);
    }
}

TEST_F(AudioSources, pitch_resamples_the_clip_shorter_and_higher) {
    for (float pitch : {0.5f, 1.0f, 2.0f, 3.0f}) {
        mixer.clearCapture();
        AudioSource& s = source("Pitched", constant(0.5f, 0.3));
        s.setPitch(pitch);
        playNextFrame(s);
        runFor(0.7);
        // At pitch 0.5 the 0.3 s clip lasts 0.6 s, which still fits in the run above; at pitch 3
        // it lasts 0.1 s.
        EXPECT_NEAR(soundSpan(), 0.3 / pitch, 2.0 / 48000) << "pitch " << pitch;
        world.destroy(s.object());
        world.step(kFrame);
    }
    // Frequency goes up with it: 200 Hz at pitch 2 crosses zero 800 times a second.
    mixer.clearCapture();
    AudioSource& s = source("Sine", sine(200, 1.0));
    s.setPitch(2.0f);
    const double t0 = playNextFrame(s);
    runFor(0.4);
    int crossings = 0;
    // The window is 0.25 s long, so 100 periods at 400 Hz give 200 sign changes; the tolerance of
    // 2 allows for where its edges cut the wave.
    for (std::size_t i = frameOf(t0 + 0.01), e = frameOf(t0 + 0.26); i + 1 < e; ++i)
        crossings += (left(i) < 0) != (left(i + 1) < 0);
    EXPECT_NEAR(crossings, 200, 2);
}

TEST_F(AudioSources, a_clip_of_another_rate_keeps_its_length) {
    // Half a second at 22050 is 11025 samples, which would last only about 0.23 s if they were
    // played one for one at 48000.
    AudioSource& s = source("Slow rate", constant(0.25f, 0.5, 22050));
    playNextFrame(s);
    runFor(1.0);
    EXPECT_NEAR(soundSpan(), 0.5, 2.0 / 48000);
}

TEST_F(AudioSources, stop_silences_from_the_next_mix_and_play_restarts_from_the_start) {
    AudioSource& s = source("Long", constant(0.5f, 2.0));
    playNextFrame(s);
    runFor(0.5);
    EXPECT_NEAR(s.time(), 0.5 + kFrame, kFrame + 1e-3);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
    // Sound already mixed still covers the frame after the current unscaled time, so silence is
    // due one frame later.
    const double stoppedAt = world.time().unscaledTime + kFrame;
    runFor(0.5);
    EXPECT_EQ(capture().peak(stoppedAt, capture().endTime()), 0.0f);
    // Shows that the source was sounding right up to the stop, so the silence above isn't that of
    // a source that never played.
    EXPECT_GT(capture().peak(stoppedAt - kFrame, stoppedAt), 0.0f);

    const double again = playNextFrame(s);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), kFrame, 1e-4);
    EXPECT_NEAR(capture().firstSoundAfter(stoppedAt), again, 1e-6);
}

TEST_F(AudioSources, set_time_seeks_and_the_clip_ends_when_its_rest_is_played) {
    AudioSource& s = source("Seek", constant(0.5f, 2.0));
    s.play();
    // Seeking to 1.5 s in a clip of 2 s leaves 0.5 s to hear, well inside the run below.
    s.setTime(1.5f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 1.5f, 1e-6);
    world.step(kFrame);
    runFor(1.0);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_NEAR(soundSpan(), 0.5, 2.0 / 48000);
}

TEST_F(AudioSources, a_new_clip_stops_the_old_one_and_a_one_shot_plays_over_the_clip) {
    AudioSource& s = source("Shared", constant(0.25f, 1.0));
    playNextFrame(s);
    s.setClip(constant(0.125f, 1.0));
    EXPECT_FALSE(s.isPlaying());
    mixer.clearCapture();

    const double t0 = playNextFrame(s);
    s.playOneShot(constant(0.5f, 0.2), 0.5f);
    world.step(kFrame);
    runFor(0.5);
    // The shot is asked for one frame after the clip began, so the first frame holds the clip
    // alone at 0.125. The shot then adds 0.5 times its own volume of 0.5, which makes 0.375 until
    // its 0.2 s are over.
    const double shotAt = t0 + kFrame;
    EXPECT_FLOAT_EQ(capture().peak(t0, shotAt), 0.125f);
    EXPECT_FLOAT_EQ(capture().peak(shotAt, shotAt + 0.2), 0.125f + 0.25f);
    EXPECT_FLOAT_EQ(capture().peak(shotAt + 0.2 + 1e-4, shotAt + 0.4), 0.125f);

    // Stop takes the one-shots with it.
    s.playOneShot(constant(0.5f, 1.0));
    world.step(kFrame);
    s.stop();
    const double stoppedAt = world.time().unscaledTime + kFrame;
    runFor(0.3);
    EXPECT_EQ(capture().peak(stoppedAt, capture().endTime()), 0.0f);
    // Counting voices catches one that is still held but silent, which the peak alone would miss.
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST_F(AudioSources, volume_and_mute_scale_the_source_alone) {
    AudioSource& a = source("A", constant(0.5f, 1.0));
    AudioSource& b = source("B", constant(0.25f, 1.0));
    a.setVolume(0.5f);
    b.setMute(true);
    a.play();
    b.play();
    const double t0 = playNextFrame(a);
    runFor(0.3);
    // Source a gives 0.5 times 0.5; if b were heard as well the peak would be 0.5.
    EXPECT_FLOAT_EQ(capture().peak(t0, t0 + 0.3), 0.25f);
    EXPECT_TRUE(b.isPlaying());  // muted sources keep time
    EXPECT_NEAR(b.time(), a.time(), 1e-6);
}

TEST_F(AudioSources, playing_an_inactive_source_or_one_without_a_clip_logs_and_plays_nothing) {
    AudioSource& s = source("Off", constant(0.5f, 1.0));
    s.object().setActive(false);
    AudioSource& none = source("No clip", AudioClip());
    // Capturing starts after both sources are set up, so the counts below cover the two play calls
    // only.
    LogCapture log;
    s.play();
    none.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(none.isPlaying());
    EXPECT_EQ(log.count("cannot play a disabled audio source"), 1u);
    EXPECT_EQ(log.count("without a clip"), 1u);
    runFor(0.2);
    EXPECT_EQ(capture().peak(0, 10), 0.0f);
}

}  // namespace vt::test
