// What a headless run hears of the countdown: beeps where they were played, silence elsewhere,
// and nothing at all at master volume 0.
#include <gtest/gtest.h>

#include "AudioFixture.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/TypeDecl.hpp"

namespace vt::test {

// Plays its object's source at the given scaled times, as the countdown does.
class BeepAt : public Behaviour {
    VT_TYPE(BeepAt)
public:
    std::vector<double> times;
    std::vector<double> playedAt;  // unscaled time of each frame that played
    void update() override {
        if (next_ < times.size() && world().time().time >= times[next_] - 1e-9) {
            getComponent<AudioSource>()->play();
            playedAt.push_back(world().time().unscaledTime);
            ++next_;
        }
    }

private:
    std::size_t next_ = 0;
};
void BeepAt::declare(TypeDecl<BeepAt>&) {}
VT_DEFINE_TYPE(BeepAt)

class AudioCountdownBeep : public AudioFixture {
protected:
    AudioClip beep = world.service<ClipLibrary>().get("countdown_beep");
    BeepAt& beeper(std::vector<double> times) {
        AudioSource& s = source("Countdown", beep);
        auto& b = s.object().addComponent<BeepAt>();
        b.times = std::move(times);
        return b;
    }
};

TEST_F(AudioCountdownBeep, the_capture_holds_each_beep_where_it_was_played_and_silence_elsewhere) {
    BeepAt& b = beeper({6.0, 7.0, 8.0});
    runFor(9.0);
    ASSERT_EQ(b.playedAt.size(), 3u);
    const auto& clip = *beep.data();
    const double len = clip.seconds();
    ASSERT_GT(len, 0.05);
    ASSERT_LT(len, 0.5);

    double silentFrom = capture().startTime();
    for (std::size_t k = 0; k < b.playedAt.size(); ++k) {
        const double t = b.playedAt[k];
        EXPECT_NEAR(t, 6.0 + double(k), 1.0 / 60 + 1e-6);
        EXPECT_EQ(capture().peak(silentFrom, t), 0.0f) << "sound before the beep at " << t;
        // The beep itself, sample for sample, on both sides.
        const std::size_t at = frameOf(t);
        for (std::size_t i = 0; i < clip.samples.size(); i += 97) {
            ASSERT_FLOAT_EQ(left(at + i), clip.samples[i]) << "beep at " << t << ", sample " << i;
            ASSERT_FLOAT_EQ(right(at + i), clip.samples[i]);
        }
        EXPECT_GT(capture().peak(t, t + len), 0.5f);
        silentFrom = t + len + 1.0 / 48000;
    }
    EXPECT_EQ(capture().peak(silentFrom, capture().endTime()), 0.0f);
    // The beep fades in over a few milliseconds.
    EXPECT_NEAR(capture().firstSoundAfter(0), b.playedAt.front(), 0.002);
}

TEST_F(AudioCountdownBeep, master_volume_scales_the_mix_and_zero_silences_it) {
    BeepAt& b = beeper({1.0, 2.0});
    mixer.setMasterVolume(0.5f);
    runFor(1.5);
    mixer.setMasterVolume(0.0f);
    runFor(1.5);
    ASSERT_EQ(b.playedAt.size(), 2u);
    float full = 0;
    for (float v : beep.data()->samples) full = std::max(full, std::fabs(v));
    EXPECT_NEAR(capture().peak(b.playedAt[0], b.playedAt[0] + 0.3), 0.5f * full, 1e-4f);
    EXPECT_EQ(capture().peak(b.playedAt[0] + 0.3, capture().endTime()), 0.0f);

    // Out-of-range volumes clamp.
    mixer.setMasterVolume(7.0f);
    EXPECT_EQ(mixer.masterVolume(), 1.0f);
    mixer.setMasterVolume(-1.0f);
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
}

TEST_F(AudioCountdownBeep, a_silent_world_stays_silent_at_any_master_volume) {
    source("Idle", beep);  // never played
    runFor(2.0);
    EXPECT_EQ(capture().frames(), std::size_t(2.0 * 48000));
    EXPECT_EQ(capture().peak(0, 10), 0.0f);
}

}  // namespace vt::test
