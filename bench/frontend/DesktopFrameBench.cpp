// The desktop front end drawing a level at 1280x720 while the bot drives, frame by frame: world
// step, scene and UI drawing and the buffer swap. Level 0 is the plain town; level 13 is measured
// in full rain, drops falling and the windscreen covered. Needs a display, so run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/frontend_bench
// The "fps" counter is the figure to watch (Mesa's llvmpipe renders on the CPU there).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/desktop/SceneRenderer.hpp"
#include "game/Game.hpp"

namespace {

void desktopLevelWithBot(benchmark::State& state, int level, int warmUpFrames) {
    frontend::Options o;
    o.level = level;
    o.vehicle = 0;
    o.bot = true;
    // A folder of this case and process: the lock refuses a folder another run holds.
    o.dataDir = (std::filesystem::temp_directory_path() /
                 ("vortrel_frontend_bench_" + std::to_string(level) + "_" + std::to_string(::getpid())))
                    .string();
    frontend::Session session(o);
    frontend::DesktopConfig config;
    config.vsync = false;
    config.audio = false;
    config.fixedStep = 1.0 / 60;
    frontend::DesktopApp app(session.world(), config);
    if (!app.open()) {
        state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
        return;
    }
    game::Bot bot(session.world());
    app.setBeforeStep([&bot] { bot.beforeFrame(); });
    if (!session.loadFirstScene()) {
        state.SkipWithError("the gameplay scene does not load");
        return;
    }
    for (int i = 0; i < warmUpFrames; ++i) app.frame(1.0 / 60);
    for (auto _ : state) app.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = app.renderStats().meshesDrawn;
    state.counters["billboards"] = app.renderStats().billboards;
}

// Through the countdown, so the frames measured are frames of driving.
void desktopLevel0WithBot(benchmark::State& state) { desktopLevelWithBot(state, 0, 660); }

// Past the rain's 18 s wait and the windscreen's first build-up.
void desktopLevel13InRainWithBot(benchmark::State& state) { desktopLevelWithBot(state, 13, 20 * 60); }

}  // namespace

BENCHMARK(desktopLevel0WithBot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
BENCHMARK(desktopLevel13InRainWithBot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
