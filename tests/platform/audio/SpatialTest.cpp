// Placed sources: distance rolloff from the listener and panning by its right axis.
#include <gtest/gtest.h>

#include "AudioFixture.hpp"
#include "platform/audio/AudioListener.hpp"

namespace vt::test {

class AudioSpatial : public AudioFixture {
protected:
    Object& listener = world.createObject("Listener");
    AudioSpatial() { listener.addComponent<AudioListener>(); }

    // Peak of one frame's worth of a 0.5 constant placed at `where`, left and right.
    std::pair<float, float> heard(AudioSource& s, Vec3 where) {
        s.transform().setPosition(where);
        mixer.clearCapture();
        const double t0 = playNextFrame(s);
        world.step(kFrame);  // gains glide within the first frame after a move; read the second
        const double t1 = t0 + kFrame;
        s.stop();
        world.step(kFrame);
        return {capture().peak(t1 + 0.002, t1 + kFrame, AudioCapture::Channel::Left) / 0.5f,
                capture().peak(t1 + 0.002, t1 + kFrame, AudioCapture::Channel::Right) / 0.5f};
    }
};

TEST_F(AudioSpatial, linear_rolloff_fades_from_min_to_max_distance) {
    struct Case {
        float blend, distance, gain;
    } cases[] = {
        {1.0f, 1.0f, 1.0f},   {1.0f, 2.0f, 1.0f},  {1.0f, 7.0f, 0.5f},  {1.0f, 9.5f, 0.25f},
        {1.0f, 12.0f, 0.0f},  {1.0f, 40.0f, 0.0f}, {0.0f, 40.0f, 1.0f}, {0.5f, 12.0f, 0.5f},
        {0.5f, 7.0f, 0.75f},
    };
    AudioSource& s = source("Placed", constant(0.5f, 5.0));
    s.setRolloffMode(AudioRolloff::Linear);
    s.setMinDistance(2.0f);
    s.setMaxDistance(12.0f);
    for (const Case& c : cases) {
        s.setSpatialBlend(c.blend);
        // Straight ahead, so nothing is panned.
        auto [l, r] = heard(s, {0, 0, c.distance});
        EXPECT_NEAR(l, c.gain, 1e-4) << "blend " << c.blend << " at " << c.distance;
        EXPECT_NEAR(r, c.gain, 1e-4) << "blend " << c.blend << " at " << c.distance;
    }
}

TEST_F(AudioSpatial, logarithmic_rolloff_halves_with_each_doubling_past_min_distance) {
    AudioSource& s = source("Placed", constant(0.5f, 5.0));
    s.setSpatialBlend(1.0f);
    s.setMinDistance(2.0f);
    s.setMaxDistance(50.0f);
    for (auto [d, g] : {std::pair{1.0f, 1.0f}, {4.0f, 0.5f}, {8.0f, 0.25f}, {100.0f, 0.04f}})
        EXPECT_NEAR(heard(s, {0, 0, d}).first, g, 1e-4) << "at " << d;
}

TEST_F(AudioSpatial, a_source_to_the_listeners_right_is_heard_on_the_right) {
    AudioSource& s = source("Right", constant(0.5f, 5.0));
    s.setSpatialBlend(1.0f);
    s.setMinDistance(5.0f);  // near enough to be heard at full gain
    auto [l, r] = heard(s, {3, 0, 0});
    EXPECT_NEAR(r, 1.0f, 1e-4);
    EXPECT_LT(l, 0.01f);
    // Half placed: still mostly on the right.
    s.setSpatialBlend(0.5f);
    auto [l2, r2] = heard(s, {0.9f, 0, 0});
    EXPECT_GT(r2, l2);
    EXPECT_GT(l2, 0.3f);
    // The listener turns round: the same source is now on its left.
    s.setSpatialBlend(1.0f);
    listener.transform().setRotation(Quat::euler(0, 180, 0));
    auto [l3, r3] = heard(s, {3, 0, 0});
    EXPECT_NEAR(l3, 1.0f, 1e-4);
    EXPECT_LT(r3, 0.01f);
}

TEST_F(AudioSpatial, without_an_enabled_listener_placed_sources_play_unplaced) {
    listener.getComponent<AudioListener>()->setEnabled(false);
    AudioSource& s = source("Far", constant(0.5f, 5.0));
    s.setSpatialBlend(1.0f);
    s.setRolloffMode(AudioRolloff::Linear);
    auto [l, r] = heard(s, {100, 0, 0});
    EXPECT_NEAR(l, 1.0f, 1e-4);
    EXPECT_NEAR(r, 1.0f, 1e-4);
}

}  // namespace vt::test
