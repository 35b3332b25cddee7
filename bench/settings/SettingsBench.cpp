// The save file's costs: a flush of a 200-key store (to a real disk, fsyncs included), the text
// it writes, a load at start, and a frame with 10,000 sets, which must write the file once.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../ScratchFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace {

// Counts the saves that reach the disk.
class CountingIo : public vt::PosixFileIo {
public:
    // The count goes up before the real open and whatever the flags, so a benchmark sets it back
    // to zero just before the stretch it measures.
    int open(const std::string& path, int flags, unsigned mode) override {
        ++opens;
        return PosixFileIo::open(path, flags, mode);
    }
    long opens = 0;
};

// 200 keys of the three kinds, sized like the game's save.
void fill200(vt::Settings& s, int salt) {
    // Indexes 0 to 199 give 67 ints, 67 floats and 66 strings, each under its own name: int0,
    // float1, text2, int3. The salt moves the numbers only; with salt 0, float1 is 0.501.
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
            case 0: s.setInt("int" + n, i + salt); break;
            case 1: s.setFloat("float" + n, 0.5f + float(i + salt) / 1000.0f); break;
            default: s.setString("text" + n, "12/23/2026 00:00:00"); break;
        }
    }
}

void BM_Flush200Keys(benchmark::State& state) {
    bench::ScratchFolder dir;
    vt::World world;
    vt::Settings& s = world.addService(std::make_unique<vt::Settings>(world, dir.path()));
    fill200(s, 0);
    // The filled store is written once here, so the timed flushes start from a saved store.
    s.flush();
    int i = 0;
    for (auto _ : state) {
        // A new number each pass gives every flush a real change to save. The counter is an extra
        // key, so the store holds 201.
        s.setInt("counter", ++i);
        if (!s.flush()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Flush200Keys)->Unit(benchmark::kMicrosecond);

void BM_Serialise200Keys(benchmark::State& state) {
    vt::World world;
    vt::Settings& s = world.service<vt::Settings>();
    fill200(s, 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = vt::SettingsFile::serialise(s.values());
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Serialise200Keys)->Unit(benchmark::kMicrosecond);

void BM_Load200Keys(benchmark::State& state) {
    // The block ends this world before the timing starts. It calls no flush, so what the timed
    // loads find rests on what the world's end saves.
    bench::ScratchFolder dir;
    {
        vt::World world;
        vt::Settings& s = world.addService(std::make_unique<vt::Settings>(world, dir.path()));
        fill200(s, 0);
    }
    for (auto _ : state) {
        // The world is built and torn down inside the timing, so both are part of the figure.
        vt::World world;
        auto& s = world.addService(std::make_unique<vt::Settings>(world, dir.path()));
        benchmark::DoNotOptimize(s.values().size());
    }
}
BENCHMARK(BM_Load200Keys)->Unit(benchmark::kMicrosecond);

void BM_Parse200Keys(benchmark::State& state) {
    vt::World world;
    vt::Settings& s = world.service<vt::Settings>();
    fill200(s, 0);
    const std::string text = vt::SettingsFile::serialise(s.values());
    for (auto _ : state) {
        auto parsed = vt::SettingsFile::parse(text);
        benchmark::DoNotOptimize(parsed.values->size());
    }
}
BENCHMARK(BM_Parse200Keys)->Unit(benchmark::kMicrosecond);

void BM_TenThousandSetsInOneFrame(benchmark::State& state) {
    bench::ScratchFolder dir;
    auto io = std::make_shared<CountingIo>();
    vt::World world;
    vt::Settings& s = world.addService(std::make_unique<vt::Settings>(world, dir.path(), io));
    fill200(s, 0);
    // This step lets the fill's own save happen before the count is zeroed, or the first timed
    // frame would be charged for it.
    world.step(0.016);
    io->opens = 0;
    int frame = 0;
    std::vector<std::string> keys;
    // The names are built ahead so that the loop times sets, not string building. The fill made
    // only every third of these, so the first frame adds 133 new keys.
    for (int i = 0; i < 200; ++i) keys.push_back("int" + std::to_string(i));
    for (auto _ : state) {
        ++frame;
        // Each key is set 50 times a frame, and the frame number keeps the values different from
        // the last frame's: int0 ends frame 1 at 19800.
        for (int i = 0; i < 10000; ++i) s.setInt(keys[std::size_t(i % 200)], frame * 10000 + i);
        world.step(0.016);
    }
    const double writesPerFrame = double(io->opens) / double(state.iterations());
    state.counters["writes/frame"] = writesPerFrame;
    // Equal counts divide to exactly 1.0, so comparing doubles is sound here; 1,001 opens in 1,000
    // frames give 1.001 and fail the run.
    if (writesPerFrame != 1.0) state.SkipWithError("a frame of sets did not cost exactly one write");
}
BENCHMARK(BM_TenThousandSetsInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
