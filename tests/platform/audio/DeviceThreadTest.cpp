// The device driver: a sound thread pulls blocks while the game thread changes the sources.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "AudioFixture.hpp"

namespace vt::test {

TEST(AudioDeviceDriver, the_game_side_keeps_its_requests_until_the_device_has_caught_up) {
    World world;
    auto& mixer = world.service<AudioMixer>();
    // With this driver world.step() does not render; the test plays the device's part by calling
    // mix() itself.
    mixer.setDriver(AudioMixer::Driver::Device);
    Object& o = world.createObject("Source");
    auto& s = o.addComponent<AudioSource>();
    s.setClip(constant(0.5f, 1.0));
    s.play();
    world.step(1.0 / 60);
    world.step(1.0 / 60);  // nothing mixed yet: still playing, still at the start
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);

    // Interleaved stereo: 24000 frames are half a second at 48 kHz, so one block plays half of the
    // clip.
    std::vector<float> block(2 * 24000);
    mixer.mix(block.data(), 24000);
    EXPECT_EQ(block[0], 0.5f);
    EXPECT_EQ(block.back(), 0.5f);
    // The mixed position reaches the source only in a step, so time() is read after it.
    world.step(1.0 / 60);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-6);

    // Stopped on the game side: the device's stale "playing" must not win.
    s.stop();
    world.step(1.0 / 60);
    EXPECT_FALSE(s.isPlaying());
    mixer.mix(block.data(), 24000);
    EXPECT_EQ(block[0], 0.0f);

    s.play();
    world.step(1.0 / 60);
    // Two blocks use up the one-second clip and the third runs past its end; the step then brings
    // the finished state back to the source.
    mixer.mix(block.data(), 24000);
    mixer.mix(block.data(), 24000);
    mixer.mix(block.data(), 100);
    world.step(1.0 / 60);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(mixer.playingVoices(), 0);
}

TEST(AudioDeviceDriver, a_sound_thread_mixes_safely_while_sources_come_and_go) {
    World world;
    auto& mixer = world.service<AudioMixer>();
    mixer.setDriver(AudioMixer::Driver::Device);
    AudioClip engine = world.service<ClipLibrary>().get("engine_loop");
    AudioClip cheer = world.service<ClipLibrary>().get("cheer_1");
    // Makes both clips before the thread starts, so synthesis does not hold up the run.
    engine.data();
    cheer.data();

    std::atomic<bool> run{true}, finite{true};
    std::atomic<int> blocks{0};
    // The thread mixes without pausing, so blocks fall at arbitrary points of the game's frames.
    // It reports through atomics, leaving the assertions to the main thread.
    std::thread device([&] {
        std::vector<float> buf(2 * 256);
        while (run.load()) {
            mixer.mix(buf.data(), 256);
            for (float v : buf)
                if (!std::isfinite(v)) finite = false;
            blocks.fetch_add(1);
        }
    });
    std::vector<Handle<Object>> alive;
    for (int frame = 0; frame < 240; ++frame) {
        Object& o = world.createObject("S" + std::to_string(frame));
        auto& s = o.addComponent<AudioSource>();
        s.setClip(frame % 3 ? engine : cheer);
        s.setLoop(frame % 2 == 0);
        s.setPitch(0.5f + float(frame % 7) * 0.3f);
        s.setSpatialBlend(float(frame % 2));
        s.play();
        if (frame % 5 == 0) s.playOneShot(cheer, 0.5f);
        alive.push_back(o.handle());
        // First true at frame 6, where it destroys S3, then S6 at frame 9; no index comes up
        // twice, so the handle is still live.
        if (frame % 3 == 0 && alive.size() > 4) world.destroy(*alive[alive.size() - 4]);
        // The middle object may be destroyed already, hence the handle test.
        if (frame % 4 == 0 && alive[alive.size() / 2]) alive[alive.size() / 2]->setActive(frame % 8 == 0);
        world.step(1.0 / 60);
    }
    for (auto& h : alive)
        if (h) world.destroy(*h);
    world.step(1.0 / 60);
    // The next counted block may have begun before the step above, so waiting for three ensures
    // whole blocks mixed after the removal.
    const int seen = blocks.load();
    while (blocks.load() < seen + 3) std::this_thread::yield();
    world.step(1.0 / 60);
    run = false;
    // The thread must be joined before it and the mixer go out of scope; destroying a joinable
    // thread ends the program.
    device.join();
    EXPECT_TRUE(finite.load());
    EXPECT_GT(blocks.load(), 3);
    EXPECT_EQ(mixer.playingVoices(), 0);
}

}  // namespace vt::test
