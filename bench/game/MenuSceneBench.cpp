// The main menu scene from the load request to its first frame laid out for drawing, headless.
// Budget: 50 ms.
#include <benchmark/benchmark.h>

#include "frontend/Session.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

void BM_MainMenuLoadAndFirstFrame(benchmark::State& state) {
    vt::Log::setQuiet(true);
    std::size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frontend::Options options;
        options.scene = "MainMenuVortrel";
        options.dataDir = "/tmp/vortrel-bench-menu";
        frontend::Session session(options);
        vt::World& world = session.world();
        state.ResumeTiming();
        session.loadFirstScene();
        world.step(1.0 / 60);  // the load lands at the end of this frame
        world.step(1.0 / 60);  // the scene's first frame
        drawn = world.service<vt::UiSystem>().elements().size();
        state.PauseTiming();
        if (world.service<vt::SceneManager>().activeSceneName() != "MainMenuVortrel" || drawn == 0) {
            state.SkipWithError("the menu scene did not load and lay out");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["ui_elements"] = double(drawn);
}
BENCHMARK(BM_MainMenuLoadAndFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
