// The music, effects and engine volumes: each scales only its own sources, under the master.
#include <gtest/gtest.h>

#include <limits>

#include "AudioFixture.hpp"

namespace vt::test {
namespace {

class AudioGroupVolume : public AudioFixture {
protected:
    // Peak of what `group` plays at a steady 0.8 over one frame, with the mixer's volumes as set.
    float peakOf(AudioGroup group) {
        AudioSource& s = source("Tone", constant(0.8f, 1.0));
        s.setGroup(group);
        s.setLoop(true);
        const double t = playNextFrame(s);
        runFor(0.1);
        const float peak = capture().peak(t + 0.02, t + 0.08);
        world.destroy(s.object());
        world.step(kFrame);
        return peak;
    }
};

TEST_F(AudioGroupVolume, eachGroupScalesOnlyItsOwnSourcesAndTheMasterScalesThemAll) {
    mixer.setMasterVolume(0.5f);
    mixer.setGroupVolume(AudioGroup::Music, 0.25f);
    mixer.setGroupVolume(AudioGroup::Engine, 0.0f);
    struct Case {
        AudioGroup group;
        float expected;
    };
    for (const Case& c : {Case{AudioGroup::Effects, 0.8f * 0.5f}, Case{AudioGroup::Music, 0.8f * 0.5f * 0.25f},
                          Case{AudioGroup::Engine, 0.0f}})
        EXPECT_NEAR(peakOf(c.group), c.expected, 1e-4f) << int(c.group);
}

TEST_F(AudioGroupVolume, oneShotsFollowTheirSourcesGroup) {
    mixer.setGroupVolume(AudioGroup::Effects, 0.5f);
    AudioSource& s = source("Clicks", AudioClip());
    s.setGroup(AudioGroup::Effects);
    s.playOneShot(constant(0.8f, 0.5), 1.0f);
    world.step(kFrame);
    const double t = world.time().unscaledTime;
    runFor(0.1);
    EXPECT_NEAR(capture().peak(t - kFrame, t + 0.05), 0.4f, 1e-4f);
}

TEST_F(AudioGroupVolume, outOfRangeVolumesClampAndAnUnknownGroupPlaysAsEffects) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& [given, kept] : {std::pair{7.0f, 1.0f}, std::pair{-1.0f, 0.0f}, std::pair{nan, 0.0f}}) {
        mixer.setGroupVolume(AudioGroup::Music, given);
        EXPECT_EQ(mixer.groupVolume(AudioGroup::Music), kept) << given;
    }
    // A scene file may carry any number for the group.
    mixer.setGroupVolume(AudioGroup::Effects, 0.5f);
    EXPECT_EQ(mixer.groupVolume(static_cast<AudioGroup>(9)), 0.5f);
    EXPECT_NEAR(peakOf(static_cast<AudioGroup>(9)), 0.4f, 1e-4f);
}

}  // namespace
}  // namespace vt::test
