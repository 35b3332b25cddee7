// A frame of 10,000 behaviours that turn their object, against a plain loop of virtual calls
// doing the same turn in the same binary.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace {

// Both benchmarks build this many objects and report iterations times this count as items, so
// their items-per-second figures compare directly.
constexpr int kCount = 10000;

class Turner : public vt::Behaviour {
    VT_TYPE(Turner)
public:
    float speed = 1.0f;
    void update() override { transform().rotate({0, speed * time().deltaTime(), 0}, vt::Space::Self); }
};
void Turner::declare(vt::TypeDecl<Turner>& d) { d.field("speed", &Turner::speed); }
VT_DEFINE_TYPE(Turner)

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update(float dt) = 0;
};
struct PlainTurner : PlainBase {
    vt::Transform* t = nullptr;
    float speed = 1.0f;
    // Makes the same self-space turn as Turner, but the time step arrives as an argument instead
    // of being read from the world's clock.
    void update(float dt) override { t->rotate({0, speed * dt, 0}, vt::Space::Self); }
};

void BM_BehaviourFrame(benchmark::State& state) {
    vt::World world;
    for (int i = 0; i < kCount; ++i) {
        auto& t = world.createObject("O").addComponent<Turner>();
        // Speeds repeat in a cycle of seven, from 1.0 up to 1.6; object 9 gets 1.2. The plain loop
        // uses the same formula, so both sides turn by the same range of angles.
        t.speed = 1.0f + float(i % 7) * 0.1f;
    }
    world.step(1.0 / 600);  // starts
    for (auto _ : state) world.step(1.0 / 600);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BehaviourFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainVirtualLoop(benchmark::State& state) {
    // The items hold raw pointers to transforms this world owns. It is declared before them, so it
    // is destroyed after them.
    vt::World world;  // same transforms, same memory layout of objects
    std::vector<std::unique_ptr<PlainBase>> items;
    for (int i = 0; i < kCount; ++i) {
        auto p = std::make_unique<PlainTurner>();
        p->t = &world.createObject("O").transform();
        p->speed = 1.0f + float(i % 7) * 0.1f;
        items.push_back(std::move(p));
    }
    const float dt = 1.0f / 600;
    for (auto _ : state) {
        for (auto& p : items) p->update(dt);
        // Makes the compiler treat the rotated transforms as read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
