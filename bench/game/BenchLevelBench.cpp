// The benchmark scene, the same workload as a peer engine's: 500 spinning objects, 300 static
// box triggers and one body crossing them at 30 m/s; 50 warm-up frames, then 12,000 frames of
// 1/600 s with the physics at 50 Hz.
#include <benchmark/benchmark.h>

#include "frontend/Session.hpp"
#include "game/Game.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneManager.hpp"

namespace {

void BM_BenchLevel12000Frames(benchmark::State& state) {
    vt::Log::setQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        frontend::Options options;
        options.scene = "BenchLevel";
        options.dataDir = "/tmp/vortrel-bench-level";
        frontend::Session session(options);
        vt::World& world = session.world();
        session.loadFirstScene();
        for (int i = 0; i < 50; ++i) world.step(1.0 / 600);
        state.ResumeTiming();
        for (int i = 0; i < 12000; ++i) world.step(1.0 / 600);
        state.PauseTiming();
        if (game::benchTriggerEntries(world) != 300) {
            state.SkipWithError("the runner did not enter all 300 triggers");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["ms_per_frame"] =
        benchmark::Counter(12000.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BenchLevel12000Frames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

namespace {

// A steady frame of level 0 with the bot driving, after the countdown.
void BM_Level0BotFrame(benchmark::State& state) {
    vt::Log::setQuiet(true);
    frontend::Options options;
    options.level = 0;
    options.vehicle = 0;
    options.dataDir = "/tmp/vortrel-bench-level0";
    frontend::Session session(options);
    vt::World& world = session.world();
    game::Bot bot(world);
    session.loadFirstScene();
    world.service<vt::ClipLibrary>().waitForWarmUp();
    for (int i = 0; i < 8 * 60; ++i) {
        bot.beforeFrame();
        world.step(1.0 / 60);
    }
    for (auto _ : state) {
        bot.beforeFrame();
        world.step(1.0 / 60);
    }
}
BENCHMARK(BM_Level0BotFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
