// The soak run: in one process, the bot plays whole levels, every level in turn with a random
// vehicle, until GAME_MINUTES of game time have passed, the way a long session of play would.
// It prints one JSON line with the figures and fails when resident memory at the end is more
// than 5 % above what it was after the first level. Run it under ASan (tools/soak/soak.sh): a
// sanitizer report ends the process with an error of its own.
//
//   vortrel_soak [--cold] DATA_DIR [GAME_MINUTES=30] [SEED=1]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "frontend/headless/Bot.hpp"
#include "game/Game.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"

namespace {

constexpr int kLevels = 20;
constexpr int kVehicles = 11;
constexpr double kDt = 1.0 / 60.0;

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's own count; Debian ships its header with clang only.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// Bytes the program holds on the heap now, from the allocator in use.
long heapKb() {
#ifdef __SANITIZE_ADDRESS__
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) / 1024);
#endif
}

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

struct Play {
    std::string outcome = "unfinished";
    double gameSeconds = 0;
};

// One whole level: from the scene load to its completion or failure panel. A level that shows
// neither by its time limit and a minute more is stopped and counted as unfinished.
Play playLevel(frontend::Session& session, int level, int vehicle) {
    vt::World& world = session.world();
    auto& settings = world.service<vt::Settings>();
    game::chooseLevel(settings, level, vehicle);
    world.service<vt::SceneManager>().loadScene("GamePlayVortrel");
    world.step(kDt);  // the load takes effect at the end of this frame
    frontend::Bot bot(world);
    Play play;
    const double start = world.time().time;
    double limit = 900;
    for (;;) {
        bot.beforeFrame();
        world.step(kDt);
        auto* gp = world.findFirst<game::TruckGamePlay>();
        if (gp && gp->SelectedLevelInfo) limit = gp->SelectedLevelInfo->LevelTime + 60.0;
        if (gp && gp->levelOver()) {
            play.outcome =
                gp->GameCompleteController && gp->GameCompleteController->activeSelf() ? "complete" : "fail";
            break;
        }
        if (world.time().time - start > limit) break;
    }
    play.gameSeconds = world.time().time - start;
    return play;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool cold = std::erase(args, std::string("--cold")) > 0;
    if (args.empty()) {
        std::cerr << "usage: vortrel_soak [--cold] DATA_DIR [GAME_MINUTES=30] [SEED=1]\n";
        return 2;
    }
    const double minutes = args.size() > 1 ? std::atof(args[1].c_str()) : 30.0;
    const unsigned seed = args.size() > 2 ? unsigned(std::strtoul(args[2].c_str(), nullptr, 10)) : 1u;
    frontend::Options options;
    options.headless = true;
    options.dataDir = args[0];
    options.seed = seed;
    frontend::Session session(options);
    std::mt19937 rng(seed);

    // Clips are synthesised on first use and kept, so each level that plays a sound no earlier
    // level played would add its samples to the heap: a cache filling, not a leak. Filling it
    // first leaves growth that is the game's alone. --cold measures with it empty.
    std::size_t clipSamples = 0;
    if (!cold) {
        auto& clips = session.world().service<vt::ClipLibrary>();
        for (const std::string& name : clips.names()) clipSamples += clips.find(name).sampleCount();
    }

    nlohmann::json plays = nlohmann::json::array();
    double gameSeconds = 0;
    long rssAfterFirst = 0, heapAfterFirst = 0;
    // Until the game time is used up and every level has been played whole at least once.
    for (int i = 0; gameSeconds < minutes * 60.0 || i < kLevels; ++i) {
        const int level = i % kLevels;
        const int vehicle = int(rng() % kVehicles);
        const Play p = playLevel(session, level, vehicle);
        gameSeconds += p.gameSeconds;
        if (i == 0) {
            rssAfterFirst = residentKb();
            heapAfterFirst = heapKb();
        }
        plays.push_back({{"level", level},
                         {"vehicle", vehicle},
                         {"outcome", p.outcome},
                         {"gameSeconds", int(p.gameSeconds)},
                         {"residentKb", residentKb()},
                         {"heapKb", heapKb()}});
        std::cerr << "level " << level << " vehicle " << vehicle << ": " << p.outcome << " after "
                  << int(p.gameSeconds) << " s; " << int(gameSeconds) << " s of game time, resident "
                  << residentKb() / 1024 << " MB, heap " << heapKb() / 1024 << " MB\n";
    }
    const long rssEnd = residentKb();
    const long heapEnd = heapKb();
    const double growth = double(rssEnd) / double(rssAfterFirst) - 1.0;
    nlohmann::json r;
    r["gameMinutes"] = gameSeconds / 60.0;
    r["clipsFilledFirstMb"] = double(clipSamples * sizeof(float)) / (1 << 20);
    r["levelsPlayed"] = plays.size();
    r["residentKbAfterFirstLevel"] = rssAfterFirst;
    r["residentKbAtEnd"] = rssEnd;
    r["growthPercent"] = growth * 100.0;
    r["heapKbAfterFirstLevel"] = heapAfterFirst;
    r["heapKbAtEnd"] = heapEnd;
    r["plays"] = plays;
    std::cout << r.dump() << "\n";
    std::cerr << plays.size() << " whole levels in " << int(gameSeconds / 60.0)
              << " min of game time; resident " << rssAfterFirst / 1024 << " MB after the first level, "
              << rssEnd / 1024 << " MB at the end (" << (growth >= 0 ? "+" : "") << growth * 100.0
              << " %); heap " << heapAfterFirst / 1024 << " MB, then " << heapEnd / 1024 << " MB\n";
    if (growth > 0.05) {
        std::cerr << "resident memory grew " << growth * 100.0 << " % since the first level (limit 5 %)\n";
        return 1;
    }
    return 0;
}
