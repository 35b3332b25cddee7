#include "frontend/headless/HeadlessRunner.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "frontend/Session.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/StateHash.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;

int runScene(Session& session, const Options& o, std::ostream& out) {
    vt::World& world = session.world();
    auto t0 = Clock::now();
    if (!session.loadFirstScene()) return 2;
    world.step(o.dt);  // the load happens at the end of this frame
    world.step(o.dt);  // and the scene's first frame: its starts (the gameplay scene trims itself)
    auto t1 = Clock::now();
    const long frames = o.frames.value_or(600);
    for (long i = 0; i < frames; ++i) world.step(o.dt);
    auto t2 = Clock::now();
    nlohmann::json r;
    r["scene"] = o.scene;
    r["frames"] = frames;
    r["loadMs"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r["msPerFrame"] = std::chrono::duration<double, std::milli>(t2 - t1).count() / double(frames);
    out << r.dump() << "\n";
    return 0;
}

}  // namespace

int runHeadless(const Options& o, std::ostream& out) {
    Session session(o);
    if (!session.dataDirInUse().empty()) return 3;  // Session said which folder, in one line
    if (!o.scene.empty()) return runScene(session, o, out);
    vt::World& world = session.world();
    const int balanceBefore = game::coinBalance(world);

    InputScript script;
    if (!o.inputFile.empty()) {
        std::vector<std::string> errors;
        bool read = InputScript::load(o.inputFile, script, errors);
        for (const auto& e : errors) vt::Log::error(e);
        if (!read) return 2;
    }
    std::ofstream hashes;
    if (!o.hashFile.empty()) {
        hashes.open(o.hashFile, std::ios::trunc);
        if (!hashes) {
            vt::Log::error("cannot write the frame hashes to " + o.hashFile);
            return 2;
        }
    }
    std::unique_ptr<game::Bot> bot;
    if (o.bot) bot = std::make_unique<game::Bot>(world);
    if (!session.loadFirstScene()) return 2;

    game::LevelWatch watch(world);
    bool over = false;
    while (world.time().unscaledTime < o.maxSeconds) {
        script.apply(world, world.time().unscaledTime);
        if (bot) bot->beforeFrame();
        world.step(o.dt);
        if (hashes.is_open()) hashes << std::hex << stateHash(world) << '\n';
        if (world.service<vt::AppServices>().quitRequested()) break;
        over = watch.over();
        if (over && script.finished()) break;
    }
    world.service<vt::Settings>().flush();

    const game::LevelOutcome level = watch.read();
    nlohmann::json r;
    r["outcome"] = over ? level.outcome : std::string("timeout");
    r["level"] = level.level;
    r["vehicle"] = level.vehicle;
    r["levelTime"] = level.levelTime;
    r["clock"] = level.clock;
    r["totalPlayTime"] = level.totalPlayTime;
    r["coinsCollected"] = level.coinsCollected;
    r["coinsEarned"] = over && level.outcome == "complete" ? level.balance - balanceBefore : 0;
    r["balance"] = level.balance;
    r["lockFrom"] = level.lockFrom;  // not a stored key: a report field
    r["events"] = session.appEvents();
    out << r.dump() << "\n";
    return 0;
}

}  // namespace frontend
