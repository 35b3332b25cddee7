// The desktop front end drawing a level at 1280x720 while the bot drives, frame by frame: world
// step, scene and UI drawing and the buffer swap. Level 0 is the plain town; level 13 is measured
// in full rain, drops falling and the windscreen covered; levels 8 and 18 carry the most traffic. Needs a display, so run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/frontend_bench
// The "fps" counters are the figures to watch (Mesa's llvmpipe renders on the CPU there).
//
// Level 13's wet road and harbour reflect the scene. Its benchmark draws a second of frames with
// the reflection on, then one with it off, by turns, so a machine that gets busier or quieter
// during the run weighs on both alike: "reflection_share" is the part of a reflecting frame that
// the reflection costs. desktopBatchingOnAndOff does the same with the renderer's batching.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <filesystem>
#include <memory>


#include "../BenchSession.hpp"
#include "frontend/Options.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/gl/SceneRenderer.hpp"
#include "game/Game.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"

namespace {

struct LevelRun {
    bench::BenchSession session;
    frontend::DesktopApp app;
    game::Bot bot;
    bool ok = false;

    static frontend::Options options(int level) {
        frontend::Options o = bench::BenchSession::level(level);
        o.bot = true;
        return o;
    }
    static frontend::DesktopConfig config() {
        frontend::DesktopConfig c;
        c.vsync = false;
        c.audio = false;
        c.fixedStep = 1.0 / 60;
        return c;
    }

    LevelRun(benchmark::State& state, int level, int warmUpFrames)
        : session(options(level)), app(session.world(), config()), bot(session.world()) {
        if (!app.open()) {
            state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
            return;
        }
        app.setBeforeStep([this] { bot.beforeFrame(); });
        if (!session.loadFirstScene()) {
            state.SkipWithError("the gameplay scene does not load");
            return;
        }
        for (int i = 0; i < warmUpFrames; ++i) app.frame(1.0 / 60);
        ok = true;
    }
};

// Through the countdown, so the frames measured are frames of driving.
constexpr int kPastCountdown = 660;
// Past the rain's 18 s wait and the windscreen's first build-up.
constexpr int kInFullRain = 20 * 60;

void desktopLevel0WithBot(benchmark::State& state) {
    LevelRun run(state, 0, kPastCountdown);
    if (!run.ok) return;
    for (auto _ : state) run.app.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = run.app.renderStats().meshesDrawn;
    state.counters["draw_calls"] = run.app.renderStats().drawCalls;
}

// Level 13 as shipped: rain, the windscreen covered, the wet road reflecting.
void desktopLevel13InRainWithBot(benchmark::State& state) {
    LevelRun run(state, 13, kInFullRain);
    if (!run.ok) return;
    for (auto _ : state) run.app.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = run.app.renderStats().meshesDrawn;
    state.counters["billboards"] = run.app.renderStats().billboards;
    state.counters["draw_calls"] = run.app.renderStats().drawCalls;
}

// The busiest levels for the game itself: level 8's rush-hour traffic, level 18's traffic, police
// and rain together.
void desktopBusyLevelWithBot(benchmark::State& state) {
    LevelRun run(state, int(state.range(0)), kInFullRain);
    if (!run.ok) return;
    for (auto _ : state) run.app.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = run.app.renderStats().meshesDrawn;
    state.counters["billboards"] = run.app.renderStats().billboards;
    state.counters["draw_calls"] = run.app.renderStats().drawCalls;
}

void desktopLevel13ReflectionOnAndOff(benchmark::State& state) {
    LevelRun run(state, 13, kInFullRain);
    if (!run.ok) return;
    vt::Component* manager = run.session.world().findFirstOfType("PlanerReflactionManager");
    if (!manager) {
        state.SkipWithError("level 13 has no reflection manager");
        return;
    }
    using Clock = std::chrono::steady_clock;
    // Blocks of frames with it on, then off. The driver may finish a frame's drawing during the
    // next one, so the first frames of each block are left out of its account.
    constexpr long kBlock = 60, kSettle = 4;
    double seconds[2] = {0, 0};
    double draw[2] = {0, 0}, swap[2] = {0, 0};  // where the time went: drawing, and the swap
    long frames[2] = {0, 0};
    int reflected = 0;
    long i = 0;
    for (auto _ : state) {
        const bool on = (i / kBlock) % 2 == 0;
        if (i % kBlock == 0) manager->setEnabled(on);
        const auto t0 = Clock::now();
        const frontend::DesktopApp::Timings before = run.app.timings();
        run.app.frame(1.0 / 60);
        const frontend::DesktopApp::Timings& after = run.app.timings();
        if (i % kBlock >= kSettle) {
            draw[on] += after.draw - before.draw;
            swap[on] += after.swap - before.swap;
            seconds[on] += std::chrono::duration<double>(Clock::now() - t0).count();
            ++frames[on];
        }
        if (on) reflected = run.app.renderStats().reflectedMeshes;
        ++i;
    }
    manager->setEnabled(true);
    const double frameOn = seconds[1] / double(std::max(1L, frames[1]));
    const double frameOff = seconds[0] / double(std::max(1L, frames[0]));
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fps_reflection_on"] = frameOn > 0 ? 1.0 / frameOn : 0;
    state.counters["fps_reflection_off"] = frameOff > 0 ? 1.0 / frameOff : 0;
    state.counters["reflection_share"] = frameOn > 0 ? (frameOn - frameOff) / frameOn : 0;
    state.counters["reflected_meshes"] = reflected;
    for (int k = 0; k < 2; ++k) {
        const double n = double(std::max(1L, frames[k]));
        const std::string side = k ? "_on" : "_off";
        state.counters["draw_ms" + side] = draw[k] / n * 1000;
        state.counters["swap_ms" + side] = swap[k] / n * 1000;
    }
}

// The scene drawn batched (still meshes merged, the rest instanced) and one call a mesh, in
// blocks by turns as above. A block starts with the batches rebuilt from nothing, so its first
// frames (until the meshes have settled and been merged) are left out.
void desktopBatchingOnAndOff(benchmark::State& state) {
    LevelRun run(state, int(state.range(0)), kPastCountdown);
    if (!run.ok) return;
    using Clock = std::chrono::steady_clock;
    constexpr long kBlock = 90, kSettle = 16;
    double seconds[2] = {0, 0};
    long frames[2] = {0, 0};
    int calls[2] = {0, 0};
    long i = 0;
    for (auto _ : state) {
        const bool on = (i / kBlock) % 2 == 0;
        if (i % kBlock == 0) run.app.setBatching(on);
        const auto t0 = Clock::now();
        run.app.frame(1.0 / 60);
        if (i % kBlock >= kSettle) {
            seconds[on] += std::chrono::duration<double>(Clock::now() - t0).count();
            ++frames[on];
            calls[on] = run.app.renderStats().drawCalls;
        }
        ++i;
    }
    run.app.setBatching(true);
    for (int k = 0; k < 2; ++k) {
        const std::string side = k ? "_batched" : "_single";
        state.counters["fps" + side] = seconds[k] > 0 ? double(frames[k]) / seconds[k] : 0;
        state.counters["draw_calls" + side] = calls[k];
    }
}

}  // namespace

BENCHMARK(desktopBatchingOnAndOff)->Arg(0)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(20);
BENCHMARK(desktopLevel0WithBot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
BENCHMARK(desktopLevel13InRainWithBot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
BENCHMARK(desktopBusyLevelWithBot)->Arg(8)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
BENCHMARK(desktopLevel13ReflectionOnAndOff)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
