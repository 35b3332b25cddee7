#include "frontend/headless/HeadlessRunner.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "frontend/Session.hpp"
#include "frontend/headless/Bot.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/StateHash.hpp"
#include "game/Game.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"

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

struct Outcome {
    std::string name = "timeout";
    bool over = false;
};

// The controller is searched for only when the handle is empty (at start, after a reload), not
// every frame: the search walks the whole scene.
game::TruckGamePlay* controller(vt::World& world, vt::Handle<game::TruckGamePlay>& cached) {
    if (!cached) cached = world.findFirst<game::TruckGamePlay>();
    return cached.get();
}

Outcome readOutcome(game::TruckGamePlay* gp) {
    Outcome o;
    if (!gp || !gp->levelOver()) return o;
    o.over = true;
    if (gp->GameCompleteController && gp->GameCompleteController->activeSelf()) o.name = "complete";
    else o.name = "fail";
    return o;
}

}  // namespace

int runHeadless(const Options& o, std::ostream& out) {
    Session session(o);
    if (!o.scene.empty()) return runScene(session, o, out);
    vt::World& world = session.world();
    auto& settings = world.service<vt::Settings>();
    const int balanceBefore = game::coinBalance(settings);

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
    std::unique_ptr<Bot> bot;
    if (o.bot) bot = std::make_unique<Bot>(world);
    if (!session.loadFirstScene()) return 2;

    Outcome outcome;
    vt::Handle<game::TruckGamePlay> gameplay;
    while (world.time().unscaledTime < o.maxSeconds) {
        script.apply(world, world.time().unscaledTime);
        if (bot) bot->beforeFrame();
        world.step(o.dt);
        if (hashes.is_open()) hashes << std::hex << stateHash(world) << '\n';
        if (world.service<vt::AppServices>().quitRequested()) break;
        outcome = readOutcome(controller(world, gameplay));
        if (outcome.over && script.finished()) break;
    }
    if (!outcome.over) outcome.name = "timeout";
    world.service<vt::Settings>().flush();

    nlohmann::json r;
    auto* gp = controller(world, gameplay);
    const int balance = game::coinBalance(settings);
    r["outcome"] = outcome.name;
    r["level"] = game::chosenLevel(settings);
    r["vehicle"] = game::chosenVehicle(settings);
    r["levelTime"] = gp && gp->SelectedLevelInfo ? gp->SelectedLevelInfo->LevelTime : 0;
    r["clock"] = gp && gp->GamePlayTimeText ? gp->GamePlayTimeText->text() : std::string();
    r["totalPlayTime"] = gp ? gp->totalPlayTime : 0;
    r["coinsCollected"] = gp ? gp->CurrentCoin : 0;
    r["coinsEarned"] = outcome.name == "complete" ? balance - balanceBefore : 0;
    r["balance"] = balance;
    r["lockFrom"] = game::highestOpenLevel(settings);  // not a stored key: a report field
    r["events"] = session.appEvents();
    out << r.dump() << "\n";
    return 0;
}

}  // namespace frontend
