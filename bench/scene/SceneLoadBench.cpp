// Loading a 5,000-object scene file: time per load, and the heap it needs at its peak and keeps.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneSource.hpp"

// Heap accounting for this binary, switched on only where memory is measured so that it does
// not slow the timed runs: live bytes and their high-water mark.
namespace {
bool gCounting = false;
std::atomic<std::int64_t> gLive{0};
std::atomic<std::int64_t> gPeak{0};
void* counted(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    if (!gCounting) return p;
    const std::int64_t live = gLive += std::int64_t(malloc_usable_size(p));
    std::int64_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void uncounted(void* p) {
    if (!p) return;
    if (gCounting) gLive -= std::int64_t(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }

namespace {

class Prop : public vt::Behaviour {
    VT_TYPE(Prop)
public:
    int value = 0;
    float weight = 0;
    std::string label;
    vt::Vec3 offset{};
    vt::Handle<vt::Object> next;
    std::vector<vt::Handle<vt::Object>> links;
    vt::Handle<Prop> peer;
};

void Prop::declare(vt::TypeDecl<Prop>& d) {
    d.field("value", &Prop::value);
    d.field("weight", &Prop::weight);
    d.field("label", &Prop::label);
    d.field("offset", &Prop::offset);
    d.field("next", &Prop::next);
    d.field("links", &Prop::links);
    d.field("peer", &Prop::peer);
}
VT_DEFINE_TYPE(Prop)

class Tint : public vt::Component {
    VT_TYPE(Tint)
public:
    vt::Color color;
};
void Tint::declare(vt::TypeDecl<Tint>& d) { d.field("color", &Tint::color); }
VT_DEFINE_TYPE(Tint)

// 50 blocks of 1 + 9 + 90 objects; every tenth leaf is a prefab instance with an override.
// Each object has a Prop whose references point across the file; every other one a Tint.
std::string writeScene(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "prefabs");
    std::ofstream(dir / "prefabs" / "Crate.json")
        << R"({"name": "Crate", "components": [{"type": "Prop", "value": 1, "next": "/Crate"}]})";
    std::string s = "// generated\n{\"objects\": [\n";
    auto object = [&](const std::string& name, const std::string& path, int i, const std::string& nextPath) {
        s += "{\"name\": \"" + name + "\", \"tag\": \"Prop\", \"position\": [" + std::to_string(i % 17) +
             ", 0, " + std::to_string(i % 23) + "], \"rotation\": [0, " + std::to_string(i % 360) +
             ", 0], \"scale\": [1, 1, 1],";
        s += "\"components\": [{\"type\": \"Prop\", \"value\": " + std::to_string(i) +
             ", \"weight\": 1.5, \"label\": \"p" + std::to_string(i) +
             "\", \"offset\": [0, 1, 0], \"next\": \"" + nextPath + "\", \"links\": [\"" + path + "\", \"" +
             nextPath + "\"], \"peer\": \"" + nextPath + "\"}";
        if (i % 2 == 0) s += ", {\"type\": \"Tint\", \"color\": \"#80ff40\"}";
        s += "]";
    };
    int count = 0;
    for (int b = 0; b < 50; ++b) {
        const std::string bp = "/Block" + std::to_string(b);
        const std::string nextBlock = "/Block" + std::to_string((b + 1) % 50);
        if (b) s += ",\n";
        object("Block" + std::to_string(b), bp, count++, nextBlock);
        s += ", \"children\": [";
        for (int g = 0; g < 9; ++g) {
            const std::string gp = bp + "/Group" + std::to_string(g);
            if (g) s += ",";
            object("Group" + std::to_string(g), gp, count++, bp);
            s += ", \"children\": [";
            for (int l = 0; l < 10; ++l) {
                if (l) s += ",";
                const std::string name = "Leaf" + std::to_string(l);
                if (l == 9) {
                    s += "{\"prefab\": \"prefabs/Crate.json\", \"name\": \"" + name +
                         "\", \"position\": [1, 2, 3], "
                         "\"overrides\": {\"\": {\"components\": {\"Prop\": {\"value\": 9, \"next\": \"" +
                         gp + "\"}}}}}";
                    ++count;
                    continue;
                }
                object(name, gp + "/" + name, count++, gp + "/Leaf" + std::to_string((l + 1) % 9));
                s += "}";
            }
            s += "]}";
        }
        s += "]}";
    }
    s += "\n]}\n";
    std::ofstream(dir / "big.json") << s;
    if (count != 5000) std::abort();
    return (dir / "big.json").string();
}

struct Fixture {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vortrel_bench_scene";
    std::string file;
    Fixture() {
        (void)Prop::staticType();
        (void)Tint::staticType();
        file = writeScene(dir);
        vt::ContentFiles::setRoot(dir.string());
    }
};
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_LoadSceneFile5000(benchmark::State& state) {
    const std::string file = fixture().file;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<vt::World>();
        state.ResumeTiming();
        vt::SceneLoadResult r = vt::SceneLoader::loadFile(*world, file);
        state.PauseTiming();
        if (!r || world->objectCount() != 5000) state.SkipWithError("the scene did not load");
        world.reset();
        state.ResumeTiming();
    }
    state.counters["file_MB"] = double(std::filesystem::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_LoadSceneFile5000)->Unit(benchmark::kMillisecond);

// Heap at the load's peak (file text, parsed tree and objects at once) and what the scene keeps.
// A block freed during the load and allocated again counts once, so the peak is the true need.
void BM_LoadSceneFile5000Memory(benchmark::State& state) {
    const std::string file = fixture().file;
    std::int64_t peak = 0, kept = 0;
    for (auto _ : state) {
        auto world = std::make_unique<vt::World>();
        gLive = 0;
        gPeak = 0;
        gCounting = true;
        vt::SceneLoadResult r = vt::SceneLoader::loadFile(*world, file);
        // Blocks that were live before counting began may be freed now; only growth matters.
        peak = std::max(peak, gPeak.load());
        kept = gLive.load();
        gCounting = false;
        if (!r) state.SkipWithError("the scene did not load");
        world.reset();
    }
    state.counters["peak_MB"] = double(peak) / (1 << 20);
    state.counters["kept_MB"] = double(kept) / (1 << 20);
}
BENCHMARK(BM_LoadSceneFile5000Memory)->Unit(benchmark::kMillisecond)->Iterations(3);

// The parse alone, to see where the time goes.
void BM_ParseSceneFile5000(benchmark::State& state) {
    const std::string file = fixture().file;
    for (auto _ : state) {
        vt::SceneSource source(file);
        source.parseAll();
        benchmark::DoNotOptimize(source.scene().doc);
    }
}
BENCHMARK(BM_ParseSceneFile5000)->Unit(benchmark::kMillisecond);

}  // namespace
