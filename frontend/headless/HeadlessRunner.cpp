#include "frontend/headless/HeadlessRunner.hpp"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "frontend/Session.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/KeptRuns.hpp"
#include "frontend/headless/Replay.hpp"
#include "frontend/headless/ReplayRecorder.hpp"
#include "frontend/headless/StateHash.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/LinkRecorder.hpp"
#include "platform/settings/DataDir.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

namespace {

using Clock = std::chrono::steady_clock;

// Tells whether a scene load was refused since the watch began: a name or build index with no
// scene, or a file that did not build (the current scene stays, and the run would go on in it).
class SceneLoadWatch {
public:
    explicit SceneLoadWatch(const vt::SceneManager& scenes) : scenes_(scenes), before_(scenes.refusedLoads()) {}
    bool failed() const { return scenes_.refusedLoads() != before_; }

private:
    const vt::SceneManager& scenes_;
    long before_;
};

// Keeps the error lines of the run, for the outcome of a run that a broken scene ended.
class ErrorLines {
public:
    ErrorLines() {
        previous_ = vt::Log::setSink([this](vt::LogLevel level, std::string_view line) {
            if (level == vt::LogLevel::Error && lines_.size() < kKept) lines_.emplace_back(line);
            if (previous_) previous_(level, line);
        });
    }
    ~ErrorLines() { vt::Log::setSink(std::move(previous_)); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;
    void clear() { lines_.clear(); }
    const std::vector<std::string>& lines() const { return lines_; }

private:
    static constexpr std::size_t kKept = 100;
    vt::Log::Sink previous_;
    std::vector<std::string> lines_;
};

// Links are kept for the report; a run without a desktop starts no opener.
vt::LinkRecorder& recordLinks(vt::World& world) {
    auto recorder = std::make_unique<vt::LinkRecorder>();
    vt::LinkRecorder& r = *recorder;
    world.service<vt::AppServices>().setOpener(std::move(recorder));
    return r;
}

SceneLoadWatch watchSceneLoads(vt::World& world) { return SceneLoadWatch(world.service<vt::SceneManager>()); }

// Every frame's hash reached the file, else one line and false.
bool closeHashes(std::ofstream& hashes, const std::string& file) {
    if (!hashes.is_open()) return true;
    hashes.close();
    if (!hashes.fail()) return true;
    vt::Log::error("headless: the frame hashes could not all be written to " + file);
    return false;
}

// The outcome line is the run's whole report: one that never reached its reader is a failure.
int printed(std::ostream& out, const nlohmann::json& r, int code) {
    out << r.dump() << "\n";
    if (out.flush()) return code;
    vt::Log::error("headless: the outcome could not be written to the standard output");
    return kExitFailed;
}

int sceneFailed(const ErrorLines& errors, std::ostream& out) {
    vt::Log::error("headless: the scene could not be loaded; the run ends");
    nlohmann::json r;
    r["outcome"] = "scene error";
    r["errors"] = errors.lines();
    return printed(out, r, kExitFailed);
}

// A panel's "Save replay" press: the run so far goes under the data folder.
void saveAsked(Session& session, const ReplayRecorder& recorder) {
    if (!game::takeReplayRequest(session.world())) return;
    const auto replay = recorder.replay();
    std::string error;
    const std::string path = replay ? saveReplayIn(session.dataDir(), replay->text(), replay->level, error) : "";
    game::answerReplayRequest(session.world(), !path.empty());
    if (!replay) vt::Log::error("replay not saved: the run is too long to keep");
    else if (path.empty()) vt::Log::error("replay not saved: " + error);
    else vt::Log::info("replay saved as " + path);
    game::answerReplayRequest(session.world(), !path.empty());
}

// --record FILE: the whole run, as it ended. False with one line when it cannot be written.
bool recordTo(const Options& o, const ReplayRecorder& recorder, nlohmann::json& report) {
    if (o.recordFile.empty()) return true;
    const auto replay = recorder.replay();
    std::string error = "the run is too long to keep";
    if (!replay || !writeReplay(o.recordFile, replay->text(), error)) {
        vt::Log::error("headless: the replay was not written: " + error);
        return false;
    }
    report["replay"] = o.recordFile;
    report["hash"] = hexHash(replay->hash);
    return true;
}

// A scene run plays the input script too, so a flow through menus can be played from its first scene.
int runScene(Session& session, const Options& o, InputScript& script, ReplayRecorder& recorder, std::ostream& out) {
    vt::World& world = session.world();
    ErrorLines errors;
    const SceneLoadWatch loads = watchSceneLoads(world);
    auto t0 = Clock::now();
    if (!session.loadFirstScene()) return kExitUsage;
    KeptRuns kept(world, session.dataDir(), &recorder);
    recorder.beforeStep(o.dt);
    world.step(o.dt);  // the load happens at the end of this frame
    if (loads.failed()) return sceneFailed(errors, out);
    recorder.beforeStep(o.dt);
    world.step(o.dt);  // and the scene's first frame: its starts (the gameplay scene trims itself)
    auto t1 = Clock::now();
    const long frames = o.frames.value_or(600);
    for (long i = 0; i < frames; ++i) {
        script.apply(world, world.time().unscaledTime);
        recorder.beforeStep(o.dt);
        world.step(o.dt);
        if (loads.failed()) return sceneFailed(errors, out);
        kept.afterStep();
        saveAsked(session, recorder);
    }
    auto t2 = Clock::now();
    auto& settings = world.service<vt::Settings>();
    const bool saved = settings.flush() && settings.persistent();
    nlohmann::json r;
    r["scene"] = o.scene;
    r["endScene"] = world.service<vt::SceneManager>().activeSceneName();
    r["saved"] = saved;
    r["frames"] = frames;
    r["loadMs"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    r["msPerFrame"] = std::chrono::duration<double, std::milli>(t2 - t1).count() / double(frames);
    if (!recordTo(o, recorder, r)) return kExitFailed;
    return printed(out, r, kExitOk);
}

// Plays a replay's frames with its inputs alone (no bot: what it wrote is in the file), then
// checks the world ends as recorded.
int runReplay(const Options& given, std::ostream& out) {
    Replay replay;
    InputScript script;
    std::string error;
    if (!loadReplay(given.replayFile, replay, script, error)) {
        vt::Log::error(error);
        return kExitUsage;
    }
    std::ofstream hashes;
    if (!given.hashFile.empty()) {
        hashes.open(given.hashFile, std::ios::trunc);
        if (!hashes) {
            vt::Log::error("cannot write the frame hashes to " + given.hashFile);
            return kExitUsage;
        }
    }
    Options o = replay.options();
    o.replayFile = given.replayFile;
    Session session(o, replay.settings);
    vt::World& world = session.world();
    const vt::LinkRecorder& links = recordLinks(world);
    beginReplay(world, replay);
    ErrorLines errors;
    const SceneLoadWatch loads = watchSceneLoads(world);
    if (!session.loadFirstScene()) return kExitUsage;
    game::LevelWatch watch(world);
    while (world.time().frameCount < replay.frames) {
        script.apply(world, double(world.time().frameCount));
        errors.clear();
        world.step(script.step(replay.step));
        if (loads.failed()) return sceneFailed(errors, out);
        if (hashes.is_open()) hashes << std::hex << stateHash(world) << '\n';
        game::takeReplayRequest(world);  // the recording is the file itself
    }
    const bool same = endedAsRecorded(world, replay, given.replayFile);
    const game::LevelOutcome level = watch.read();
    nlohmann::json r;
    r["replay"] = given.replayFile;
    r["outcome"] = level.outcome;
    r["level"] = level.level;
    r["vehicle"] = level.vehicle;
    r["clock"] = level.clock;
    r["frames"] = long(world.time().frameCount);
    r["hash"] = hexHash(stateHash(world));
    r["recordedHash"] = hexHash(replay.hash);
    r["asRecorded"] = same;
    r["endScene"] = world.service<vt::SceneManager>().activeSceneName();
    r["links"] = links.links();
    if (!closeHashes(hashes, given.hashFile)) return printed(out, r, kExitFailed);
    return printed(out, r, same ? kExitOk : kExitUsage);
}

}  // namespace

int runHeadless(const Options& o, std::ostream& out) {
    if (!o.replayFile.empty()) return runReplay(o, out);
    // Everything the run is given is checked before the session takes the data folder.
    if (!o.recordFile.empty()) {
        if (const std::string problem = recordTargetProblem(o.recordFile, vt::dataDirPath(o.dataDir)); !problem.empty()) {
            vt::Log::error(problem);
            return kExitUsage;
        }
    }
    InputScript script;
    if (!o.inputFile.empty()) {
        std::vector<std::string> errors;
        const bool read = InputScript::load(o.inputFile, script, errors);
        for (const auto& e : errors) vt::Log::error(e);
        if (!read) {
            vt::Log::error("headless: the input script has errors; the run does not start");
            return kExitUsage;
        }
    }
    std::ofstream hashes;
    if (!o.hashFile.empty()) {
        hashes.open(o.hashFile, std::ios::trunc);
        if (!hashes) {
            vt::Log::error("cannot write the frame hashes to " + o.hashFile);
            return kExitUsage;
        }
    }

    Session session(o);
    if (!session.dataDirRefused().empty()) return kExitFolderInUse;  // Session said which, in one line
    vt::World& world = session.world();
    const vt::LinkRecorder& links = recordLinks(world);
    ReplayRecorder recorder(world, o);
    recorder.watch(script);
    if (!o.scene.empty()) return runScene(session, o, script, recorder, out);
    const int balanceBefore = game::coinBalance(world);

    ErrorLines errors;
    const SceneLoadWatch loads = watchSceneLoads(world);
    std::unique_ptr<game::Bot> bot;
    if (o.bot) bot = std::make_unique<game::Bot>(world);
    if (!session.loadFirstScene()) return sceneFailed(errors, out);  // the content has no gameplay scene

    game::LevelWatch watch(world);
    KeptRuns kept(world, session.dataDir(), &recorder);
    bool over = false;
    while (world.time().unscaledTime < o.maxSeconds) {
        script.apply(world, world.time().unscaledTime);
        if (bot) bot->beforeFrame();
        errors.clear();
        recorder.beforeStep(o.dt);
        world.step(o.dt);
        if (loads.failed()) return sceneFailed(errors, out);
        if (hashes.is_open()) hashes << std::hex << stateHash(world) << '\n';
        kept.afterStep();
        saveAsked(session, recorder);
        if (world.service<vt::AppServices>().quitRequested()) break;
        over = watch.over();
        if (over && script.finished()) break;
    }
    auto& settings = world.service<vt::Settings>();
    // An in-memory store (no data folder) saved nothing either.
    const bool saved = settings.flush() && settings.persistent();
    if (!saved) vt::Log::error("headless: the progress of this run was not saved");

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
    r["endScene"] = world.service<vt::SceneManager>().activeSceneName();
    r["events"] = session.appEvents();
    r["links"] = links.links();
    r["saved"] = saved;
    // The seconds of the kept run whose ghost drove beside this one, or null.
    r["ghost"] = kept.ghostSeconds() ? nlohmann::json(*kept.ghostSeconds()) : nlohmann::json(nullptr);
    if (!recordTo(o, recorder, r)) return kExitFailed;
    const bool hashed = closeHashes(hashes, o.hashFile);
    return printed(out, r, saved && hashed ? kExitOk : kExitFailed);
}

}  // namespace frontend
