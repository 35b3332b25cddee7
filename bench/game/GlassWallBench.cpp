// A whole glass wall breaking at once: 8 panes replaced by 240 shards that fall and land under
// physics. Each iteration is one headless frame at 1/60 s from the break on (3 s of frames: the
// burst, the fall, the landing); "max_ms" is the slowest of them, "first_ms" the first (which
// builds the shards' bodies), "pieces" the shards in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "../BenchSession.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

constexpr int kFrames = 180;

// Components of a type known only by name, in the whole scene.
void collect(vt::Object& o, std::string_view type, std::vector<vt::Component*>& out) {
    for (vt::Component* c : o.components())
        if (c->type().name == type) out.push_back(c);
    for (vt::Object* child : o.children()) collect(*child, type, out);
}

int piecesInPlay(vt::World& world) {
    int n = 0;
    for (vt::Object* root : world.roots())
        for (vt::Rigidbody* body : root->getComponentsInChildren<vt::Rigidbody>()) n += body->isActiveAndEnabled();
    return n;
}

void BM_GlassWallBreaksAtOnce(benchmark::State& state) {
    bench::BenchSession session(bench::BenchSession::scene("GlassWallBench"));
    vt::World& world = session.world();
    session.loadFirstScene();
    world.step(1.0 / 60);  // the load takes effect at the end of a frame
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60);
    std::vector<vt::Component*> panes;
    for (vt::Object* root : world.roots()) collect(*root, "BreakGlass", panes);
    if (panes.size() != 8) {
        state.SkipWithError("the glass wall is not as expected");
        return;
    }
    for (vt::Component* pane : panes) world.callMethod(*pane, "BreakIt");
    // The panes give way after their 0.1 s; from then on the shards are in play.
    for (int i = 0; i < 7; ++i) world.step(1.0 / 60);
    const int pieces = piecesInPlay(world);
    double slowest = 0, first = -1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.step(1.0 / 60);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (first < 0) first = ms;
        slowest = std::max(slowest, ms);
    }
    state.counters["pieces"] = pieces;
    state.counters["max_ms"] = slowest;
    state.counters["first_ms"] = first;  // the frame that builds the shards' bodies
    if (pieces < 200) state.SkipWithError("fewer than 200 pieces in play");
}
BENCHMARK(BM_GlassWallBreaksAtOnce)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
