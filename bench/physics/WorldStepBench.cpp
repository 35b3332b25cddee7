// A world of 300 static triggers, 50 dynamic bodies and one car: our whole step (events
// included) against the same world stepped through Bullet directly.
#include <benchmark/benchmark.h>

#include "BulletReference.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

// Builds the same mix of objects twice, through vt::World and through BulletWorld, and times
// single steps of each. Both benchmarks first run kWarmup untimed steps, 100 x 0.02 s or 2 s of
// simulated time, then keep stepping the same world, so a timed step starts where the last one
// ended. The counters are read once, after the loop.
constexpr int kWarmup = 100;

void buildOurWorld(vt::World& w) {
    w.createObject("Ground").addComponent<vt::PlaneCollider>();
    for (int i = 0; i < 300; ++i) {
        vt::Object& o = w.createObject("T");
        o.transform().setPosition({5 + 1.1f * float(i), 0, 0});
        o.addComponent<vt::BoxCollider>().isTrigger = true;
    }
    for (int i = 0; i < 50; ++i) {
        vt::Object& o = w.createObject("Box");
        // i % 10 picks the column and i / 10 the layer: i = 37 lands at x = -20 + 21 = 1, y = 1 +
        // 6 = 7. z = 20 starts the boxes well away from the triggers at z = 0 and the car at z =
        // -20.
        o.transform().setPosition({-20.0f + 3.0f * float(i % 10), 1.0f + 2.0f * float(i / 10), 20});
        o.addComponent<vt::BoxCollider>();
        o.addComponent<vt::Rigidbody>();
    }
    vt::Object& car = w.createObject("Car");
    car.transform().setPosition({0, 1.2f, -20});
    auto& box = car.addComponent<vt::BoxCollider>();
    box.size = {1.8f, 1.0f, 4.4f};
    car.addComponent<vt::Rigidbody>().mass = 1500;
    auto& vc = car.addComponent<vt::VehicleController>();
    vc.isPlayerControlled = false;
    vc.centerOfMassOffset = {0, 0, 0};
    vc.throttleInput = 0.4f;
}

void BM_OurWorldStep(benchmark::State& st) {
    vt::World w;
    buildOurWorld(w);
    for (int i = 0; i < kWarmup; ++i) w.step(0.02);
    for (auto _ : st) w.step(0.02);
    auto s = w.service<vt::Physics>().stats();
    st.counters["bodies"] = double(s.bodies);
    st.counters["contacts"] = double(s.contactPairs);
}
BENCHMARK(BM_OurWorldStep)->Unit(benchmark::kMicrosecond);

void BM_BulletWorldStep(benchmark::State& st) {
    bench::BulletWorld bw;
    bw.addGround();
    // 300 here and 50 below must match the loops in buildOurWorld, or the two timings stop being
    // comparable.
    bw.addTriggerRow(300);
    bw.addFallingBoxes(50);
    bw.addCar();
    for (int i = 0; i < kWarmup; ++i) bw.step();
    for (auto _ : st) bw.step();
    st.counters["touching"] = double(bw.touchingPairs());
}
BENCHMARK(BM_BulletWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace
