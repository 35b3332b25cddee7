// The desktop front end drawing level 0 at 1280x720 while the bot drives, frame by frame: world
// step, scene and UI drawing and the buffer swap. Needs a display, so run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/frontend_bench
// The "fps" counter is the figure to watch (Mesa's llvmpipe renders on the CPU there).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/desktop/SceneRenderer.hpp"
#include "game/Game.hpp"

namespace {

void desktopLevel0WithBot(benchmark::State& state) {
    frontend::Options o;
    o.level = 0;
    o.vehicle = 0;
    o.bot = true;
    o.dataDir = (std::filesystem::temp_directory_path() / "vortrel_frontend_bench").string();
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
    // Through the countdown, so the frames measured are frames of driving.
    for (int i = 0; i < 660; ++i) app.frame(1.0 / 60);
    for (auto _ : state) app.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = app.renderStats().meshesDrawn;
}

}  // namespace

BENCHMARK(desktopLevel0WithBot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(10);
