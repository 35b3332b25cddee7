#pragma once
// A game session for one benchmark run, in a scratch data folder of its own: no run starts from
// what an earlier one left, and two runs side by side never meet on the save lock.
#include "ScratchFolder.hpp"
#include "frontend/Session.hpp"

namespace game {
class Bot;
}

namespace bench {

class BenchSession {
public:
    // The gameplay scene on `level` with the first vehicle, or a scene by name.
    static frontend::Options level(int level);
    static frontend::Options scene(const char* name);

    // Quiets the log: a benchmark's figures are its output.
    explicit BenchSession(frontend::Options options);
    frontend::Session& session() { return session_; }
    vt::World& world() { return session_.world(); }
    bool loadFirstScene() { return session_.loadFirstScene(); }
    // `frames` frames of 1/60 s, the bot (when given) driving before each.
    void run(int frames, game::Bot* bot = nullptr);

private:
    ScratchFolder folder_;  // outlives the session, which holds its lock
    frontend::Session session_;
};

}  // namespace bench
