// The main menu scene from the load request to its first frame laid out for drawing, headless.
// Budget: 50 ms. And the switches between the menu and a level, each way, from the request to
// the new scene's first frame: the gameplay scene's budget, 100 ms.
#include <benchmark/benchmark.h>

#include "../BenchSession.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

void BM_MainMenuLoadAndFirstFrame(benchmark::State& state) {
    std::size_t drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchSession session(bench::BenchSession::scene("MainMenuVortrel"));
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

// One switch from `from` (already loaded and run a frame) to `to`, timed from the request.
void switchScenes(benchmark::State& state, const char* from, const char* to) {
    for (auto _ : state) {
        state.PauseTiming();
        bench::BenchSession session(bench::BenchSession::scene(from));
        vt::World& world = session.world();
        auto& scenes = world.service<vt::SceneManager>();
        if (!session.loadFirstScene()) {
            state.SkipWithError("the first scene does not load");
            return;
        }
        world.step(1.0 / 60);
        world.step(1.0 / 60);
        state.ResumeTiming();
        scenes.loadScene(to);
        world.step(1.0 / 60);  // the load lands at the end of this frame
        world.step(1.0 / 60);  // the new scene's first frame
        state.PauseTiming();
        if (scenes.activeSceneName() != to) {
            state.SkipWithError("the switch did not land");
            return;
        }
        state.ResumeTiming();
    }
}

void BM_MenuToLevelSwitch(benchmark::State& state) { switchScenes(state, "MainMenuVortrel", "GamePlayVortrel"); }
void BM_LevelToMenuSwitch(benchmark::State& state) { switchScenes(state, "GamePlayVortrel", "MainMenuVortrel"); }
BENCHMARK(BM_MenuToLevelSwitch)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelToMenuSwitch)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
