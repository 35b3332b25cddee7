// Growth: 300, 3,000 and 30,000 static box triggers of 1 m at x = 5 + 1.1 i, one body crossing
// them at 30 m/s, 50 steps a second. Our step should stay flat as the count grows; Bullet alone
// walks every object each step.
#include <benchmark/benchmark.h>

#include "BulletReference.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {

// Counts what the crossing body enters, so a run proves the triggers did their work.
class EnterCounter : public vt::Behaviour {
    VT_TYPE(EnterCounter)
public:
    int entries = 0;
    void onTriggerEnter(vt::Collider&) override { ++entries; }
};
void EnterCounter::declare(vt::TypeDecl<EnterCounter>&) {}
VT_DEFINE_TYPE(EnterCounter)

// Both runs wrap the body back to the start past the first 300 triggers, so every count does
// the same work per step and only the number of triggers differs.
constexpr float kWrapX = 5 + 1.1f * 300;

void buildTriggers(vt::World& w, int n) {
    for (int i = 0; i < n; ++i) {
        vt::Object& o = w.createObject("T");
        o.transform().setPosition({5 + 1.1f * float(i), 0, 0});
        o.addComponent<vt::BoxCollider>().isTrigger = true;
    }
}

vt::Object& buildCrosser(vt::World& w) {
    vt::Object& b = w.createObject("Body");
    b.addComponent<vt::BoxCollider>();
    auto& rb = b.addComponent<vt::Rigidbody>();
    rb.useGravity = false;
    b.addComponent<EnterCounter>();
    rb.setVelocity({30, 0, 0});
    return b;
}

void BM_OurTriggerGrowth(benchmark::State& st) {
    vt::World w;
    buildTriggers(w, int(st.range(0)));
    vt::Object& body = buildCrosser(w);
    w.step(0.02);
    for (auto _ : st) {
        w.step(0.02);
        if (body.transform().position().x > kWrapX) body.transform().setPosition({0, 0, 0});
    }
    st.counters["entries_per_step"] =
        benchmark::Counter(double(body.getComponent<EnterCounter>()->entries) / double(st.iterations()));
}
BENCHMARK(BM_OurTriggerGrowth)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

void BM_BulletTriggerGrowth(benchmark::State& st) {
    bench::BulletWorld bw;
    bw.addTriggerRow(int(st.range(0)));
    bw.addCrossingBody();
    bw.step();
    for (auto _ : st) {
        bw.step();
        bw.wrapCrossingBody(kWrapX);
    }
}
BENCHMARK(BM_BulletTriggerGrowth)->Arg(300)->Arg(3000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// Setting up the triggers: objects, colliders and the first step that builds them.
void BM_OurTriggerSetup(benchmark::State& st) {
    for (auto _ : st) {
        auto w = std::make_unique<vt::World>();
        buildTriggers(*w, int(st.range(0)));
        w->step(0.02);
        st.PauseTiming();
        w.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_OurTriggerSetup)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
