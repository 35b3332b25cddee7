// The mixer's cost: one second of 48 kHz stereo from 32 playing sources (goal: under 5 ms), and
// what the game thread pays each frame to hand those sources over.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/World.hpp"

namespace {

using namespace vt;

// 32 looping sources of every kind of clip, at assorted pitches, half of them placed around the
// listener, as a busy level would have them.
struct Scene {
    World world;
    AudioMixer& mixer = world.service<AudioMixer>();
    explicit Scene(AudioMixer::Driver driver) {
        mixer.setDriver(driver);
        world.createObject("Listener").addComponent<AudioListener>();
        const char* clips[] = {"engine_loop", "ambience_city", "menu_music", "cheer_1",
                               "fireworks",   "water_splash",  "ambience_birds", "go_beep"};
        auto& library = world.service<ClipLibrary>();
        for (int i = 0; i < 32; ++i) {
            Object& o = world.createObject("Source " + std::to_string(i));
            o.transform().setPosition({float(i % 8) * 4 - 14, 0, float(i / 8) * 6});
            auto& s = o.addComponent<AudioSource>();
            s.setClip(library.get(clips[i % 8]));
            s.setLoop(true);
            s.setPitch(0.6f + 0.05f * float(i));
            s.setVolume(0.5f);
            s.setSpatialBlend(i % 2 ? 1.0f : 0.0f);
            s.setRolloffMode(AudioRolloff::Linear);
            s.setMaxDistance(60);
            s.play();
        }
        world.step(1.0 / 60);
    }
};

void mixOneSecond(benchmark::State& state) {
    Scene scene(AudioMixer::Driver::Device);
    const int block = int(state.range(0));
    std::vector<float> out(2 * std::size_t(block));
    for (auto _ : state) {
        for (int done = 0; done < 48000; done += block) scene.mixer.mix(out.data(), block);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = scene.mixer.playingVoices();
}
BENCHMARK(mixOneSecond)->Arg(480)->Arg(48000)->Unit(benchmark::kMillisecond);

// Game thread, device driver: one frame of an otherwise empty world with 32 playing sources.
void gameFrameWith32Sources(benchmark::State& state) {
    Scene scene(AudioMixer::Driver::Device);
    for (auto _ : state) scene.world.step(1.0 / 60);
}
BENCHMARK(gameFrameWith32Sources)->Unit(benchmark::kMicrosecond);

}  // namespace
