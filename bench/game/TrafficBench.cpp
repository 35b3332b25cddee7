// Traffic and police load. The stress scene: up to 200 traffic cars on path followers and 10
// police cars on navigation agents, a steady frame at 1/60 s, for 50, 100 and 200 cars so the
// growth with the number of cars shows. And level 8's traffic with level 6's police moved in,
// the bot driving, which is the load of the police-and-traffic finale until it is built.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../BenchSession.hpp"
#include "game/Game.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/World.hpp"

namespace {

constexpr int kStressCars = 200;

// By names from `from` down, inactive objects too (the levels wait switched off).
vt::Object* below(vt::Object* from, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        vt::Object* next = nullptr;
        for (vt::Object* c : from ? from->children() : std::vector<vt::Object*>{})
            if (c->name() == name) next = c;
        from = next;
    }
    return from;
}

void BM_TrafficStressFrame(benchmark::State& state) {
    bench::BenchSession session(bench::BenchSession::scene("TrafficStress"));
    vt::World& world = session.world();
    session.loadFirstScene();
    world.step(1.0 / 60);  // the load takes effect at the end of a frame
    const int cars = int(state.range(0));
    int off = 0;
    for (int i = cars; i < kStressCars; ++i)
        if (vt::Object* car = world.findPath("/Traffic/Car" + std::to_string(i))) {
            car->setActive(false);
            ++off;
        }
    if (off != kStressCars - cars || !world.findPath("/Police/PoliceCar9")) {
        state.SkipWithError("the stress scene is not as expected");
        return;
    }
    for (int i = 0; i < 120; ++i) world.step(1.0 / 60);
    for (auto _ : state) world.step(1.0 / 60);
    state.counters["cars"] = cars;
    state.counters["us_per_car"] =
        benchmark::Counter(double(state.iterations()) * (cars + 10),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficStressFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_Level8TrafficWithLevel6PoliceFrame(benchmark::State& state) {
    bench::BenchSession session(bench::BenchSession::level(8));
    vt::World& world = session.world();
    game::Bot bot(world);
    session.loadFirstScene();
    world.step(1.0 / 60);  // the load takes effect at the end of a frame
    // Before the next frame's start trims the other levels: level 6's police join level 8.
    vt::Object* levels = world.find("Levels");
    vt::Object* police = below(levels, {"Level6", "Props", "Police"});
    vt::Object* level8 = below(levels, {"Level8", "Props"});
    if (!police || !level8) {
        state.SkipWithError("level 6's police or level 8 is missing");
        return;
    }
    police->transform().setParent(level8);
    world.service<vt::ClipLibrary>().waitForWarmUp();
    session.run(8 * 60, &bot);
    for (auto _ : state) {
        bot.beforeFrame();
        world.step(1.0 / 60);
    }
    game::LevelWatch watch(world);
    state.counters["still_playing"] = watch.over() ? 0 : 1;
}
BENCHMARK(BM_Level8TrafficWithLevel6PoliceFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
