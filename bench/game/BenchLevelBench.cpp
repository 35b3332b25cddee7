// The benchmark scene, the same workload as a peer engine's: 500 spinning objects, 300 static
// box triggers and one body crossing them at 30 m/s; 50 warm-up frames, then 12,000 frames of
// 1/600 s with the physics at 50 Hz.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../BenchSession.hpp"
#include "game/Game.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/scene/SceneManager.hpp"

namespace {

void BM_BenchLevel12000Frames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchSession session(bench::BenchSession::scene("BenchLevel"));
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
    bench::BenchSession session(bench::BenchSession::level(0));
    vt::World& world = session.world();
    game::Bot bot(world);
    session.loadFirstScene();
    world.service<vt::ClipLibrary>().waitForWarmUp();
    session.run(8 * 60, &bot);
    for (auto _ : state) {
        bot.beforeFrame();
        world.step(1.0 / 60);
    }
}
BENCHMARK(BM_Level0BotFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

namespace {

// The game's own CPU time of a steady frame on the busiest levels, as the window spends it
// before drawing: the world's step with the bot driving, and the draw list the renderer is fed.
// Level 8 is the rush hour (24 traffic cars), 18 the finale (traffic, police and rain).
void BM_BusyLevelFrame(benchmark::State& state) {
    bench::BenchSession session(bench::BenchSession::level(int(state.range(0))));
    vt::World& world = session.world();
    game::Bot bot(world);
    session.loadFirstScene();
    world.service<vt::ClipLibrary>().waitForWarmUp();
    session.run(20 * 60, &bot);  // past the countdown and the rain's 18 s wait
    auto& render = world.service<vt::RenderService>();
    std::vector<vt::CameraView> views;
    std::size_t meshes = 0;
    for (auto _ : state) {
        bot.beforeFrame();
        world.step(1.0 / 60);
        render.drawList(views);
        meshes = 0;
        for (const vt::CameraView& v : views) meshes += v.meshes.size();
        benchmark::DoNotOptimize(meshes);
    }
    state.counters["meshes_listed"] = double(meshes);
    if (game::LevelWatch(world).read().outcome != "playing")
        state.SkipWithError("the level ended inside the measurement; the frames measured are not all of driving");
}
BENCHMARK(BM_BusyLevelFrame)->Arg(8)->Arg(18)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
