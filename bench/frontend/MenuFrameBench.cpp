// The desktop front end drawing the main menu scene at 1280x720, frame by frame: world step,
// the showroom's 3D set, the UI and the buffer swap. Measured on the main menu past its splash
// and on the showroom with its largest model, the bus, on the turntable. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/frontend_bench --benchmark_filter=Menu
// The "fps" counter is the figure to watch; the menu's budget is 60 frames a second or more.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>


#include "../BenchSession.hpp"
#include "frontend/Options.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/gl/SceneRenderer.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

constexpr int kSplashFrames = 11 * 60;  // the splash holds the menu panel back 10 s

void desktopMenu(benchmark::State& state, const std::vector<std::string>& presses) {
    bench::BenchSession session(bench::BenchSession::scene("MainMenuVortrel"));
    frontend::DesktopConfig config;
    config.vsync = false;
    config.audio = false;
    config.fixedStep = 1.0 / 60;
    frontend::DesktopApp app(session.world(), config);
    if (!app.open()) {
        state.SkipWithError("no display or no OpenGL 3.3: run under xvfb-run");
        return;
    }
    if (!session.loadFirstScene()) {
        state.SkipWithError("the menu scene does not load");
        return;
    }
    vt::World& world = session.world();
    for (int i = 0; i < kSplashFrames; ++i) app.frame(1.0 / 60);
    for (const std::string& path : presses) {
        vt::Object* o = world.findPath(path);
        vt::Button* b = o ? o->getComponent<vt::Button>() : nullptr;
        if (!b || !world.service<vt::UiSystem>().press(*b)) {
            state.SkipWithError(("no button to press at " + path).c_str());
            return;
        }
        app.frame(1.0 / 60);
    }
    for (int i = 0; i < 30; ++i) app.frame(1.0 / 60);
    for (auto _ : state) app.frame(1.0 / 60);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = app.renderStats().meshesDrawn;
    if (world.service<vt::SceneManager>().activeSceneName() != "MainMenuVortrel")
        state.SkipWithError("the menu scene was left while measuring");
}

void desktopMainMenu(benchmark::State& state) { desktopMenu(state, {}); }

void desktopShowroomWithTheBus(benchmark::State& state) {
    std::vector<std::string> presses{"/Canvas/MainPanel/Career"};
    for (int i = 0; i < 7; ++i) presses.push_back("/Canvas/VehiclePanel/Right");
    desktopMenu(state, presses);
}

}  // namespace

BENCHMARK(desktopMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(desktopShowroomWithTheBus)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
