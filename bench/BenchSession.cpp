/*
 * Builds a benchmark's options, points them at the scratch folder before the session exists, then
 * steps its world.
 */
#include "BenchSession.hpp"

#include <utility>

#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace bench {

frontend::Options BenchSession::level(int level) {
    frontend::Options o;
    o.level = level;
    o.vehicle = 0;
    return o;
}

frontend::Options BenchSession::scene(const char* name) {
    frontend::Options o;
    o.scene = name;
    return o;
}

namespace {
frontend::Options inFolder(frontend::Options options, const std::string& folder) {
    vt::Log::setQuiet(true);
    options.dataDir = folder;
    return options;
}
}  // namespace

// The folder is declared before the session, so its path is ready here, and the log is quiet
// before the session is built.
BenchSession::BenchSession(frontend::Options options) : session_(inFolder(std::move(options), folder_.path())) {}

// Simulated time, whatever the real speed: 480 frames are 8 s.
void BenchSession::run(int frames, game::Bot* bot) {
    for (int i = 0; i < frames; ++i) {
        if (bot) bot->beforeFrame();
        world().step(1.0 / 60);
    }
}

}  // namespace bench
