#include "frontend/desktop/DesktopRunner.hpp"

#include <memory>

#include "frontend/Session.hpp"
#include "frontend/StartMarker.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/desktop/DesktopReplay.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/KeptRuns.hpp"
#include "frontend/headless/Replay.hpp"
#include "frontend/headless/ReplayRecorder.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/DataDir.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

namespace {
constexpr const char* kSafeStartLine =
    "the last start did not finish: this one uses safe settings (lowest quality, no sound device, windowed)";
constexpr const char* kSafeStartNotice =
    "The last start did not finish, so this one is safe: lowest quality, no sound, in a window";

// The run so far, saved under the data folder when a panel's "Save replay" is pressed; the
// result goes on screen.
void saveAsked(DesktopApp& app, Session& session, const ReplayRecorder& recorder) {
    if (!game::takeReplayRequest(session.world())) return;
    const auto replay = recorder.replay();
    std::string error = "the run is too long to keep";
    const std::string path = replay ? saveReplayIn(session.dataDir(), replay->text(), replay->level, error) : "";
    game::answerReplayRequest(session.world(), !path.empty());
    if (path.empty()) {
        vt::Log::error("replay not saved: " + error);
        app.showNotice("Replay not saved: " + error, 5.0);
    } else {
        vt::Log::info("replay saved as " + path);
        app.showNotice("Replay saved as " + path, 4.0, false, /*good=*/true);
    }
    game::answerReplayRequest(session.world(), !path.empty());
}

}  // namespace

int runDesktop(const Options& options) {
    if (!options.replayFile.empty()) return runDesktopReplay(options);
    // A bad script or replay target stops the run before the session takes the data folder, as
    // headless does.
    if (!options.recordFile.empty()) {
        if (const std::string problem = recordTargetProblem(options.recordFile, vt::dataDirPath(options.dataDir));
            !problem.empty()) {
            vt::Log::error(problem);
            return kExitUsage;
        }
    }
    InputScript script;
    if (!options.inputFile.empty()) {
        std::vector<std::string> errors;
        const bool read = InputScript::load(options.inputFile, script, errors);
        for (const auto& e : errors) vt::Log::error(e);
        if (!read) {
            vt::Log::error("the input script has errors; the game does not start");
            return kExitUsage;
        }
    }
    Session session(options);
    DesktopConfig config;
    config.width = options.width;
    config.height = options.height;
    config.fullscreen = options.fullscreen;
    config.vsync = !options.noVsync;
    config.frameCap = options.fpsCap.value_or(-1);
    if (!options.screenshot.empty()) {
        config.screenshot = options.screenshot;
        config.frames = options.frames.value_or(1);
        config.fixedStep = options.dt > 0 ? options.dt : 1.0 / 60;
        config.vsync = false;  // as fast as the machine draws
    } else if (options.frames) {
        config.frames = *options.frames;
    }
    // Before the window, the sound device and the first scene: whichever of them brings the
    // game down leaves the marker, and the next start steers clear of all three.
    StartMarker marker(session.dataDirRefused().empty() ? session.dataDir() : std::string());
    const bool safe = marker.lastStartFailed();
    if (safe) {
        config.fullscreen = false;
        config.audio = false;
        session.world().service<vt::QualitySettings>().setCeiling(0);
        vt::Log::warning(kSafeStartLine);
    }
    marker.write();
    DesktopApp app(session.world(), config);
    // The window first: the scene's first frame then sees the real screen size.
    if (!app.open()) return 1;
    vt::Log::info(std::string("window ") + std::to_string(app.pixelWidth()) + "x" + std::to_string(app.pixelHeight()) +
                  (app.fullscreen() ? " fullscreen" : " windowed") + ", quality at most " +
                  vt::QualitySettings::levels()[std::size_t(session.world().service<vt::QualitySettings>().ceiling())].name +
                  ", sound device " + (app.audioActive() ? "open" : "off"));
    if (!session.dataDirRefused().empty()) {
        // Said on screen as well as in the log, then the app quits without touching the folder.
        app.showNotice(session.dataDirRefused(), 6.0, /*quitAfter=*/true);
        app.run();
        return 3;
    }
    ReplayRecorder recorder(session.world(), options);
    recorder.watch(script);
    KeptRuns kept(session.world(), session.dataDir(), &recorder);
    app.setStepWatch([&recorder](double seconds) { recorder.beforeStep(seconds); },
                     [&] {
                         kept.afterStep();
                         saveAsked(app, session, recorder);
                     });
    app.setAdClosed([&recorder] { recorder.adClosed(); });
    std::unique_ptr<game::Bot> bot;
    if (options.bot) bot = std::make_unique<game::Bot>(session.world());
    const bool scripted = !options.inputFile.empty();
    if (bot || scripted) {
        vt::World& world = session.world();
        app.setBeforeStep([&bot, &script, &world, scripted] {
            if (bot) bot->beforeFrame();
            if (scripted) script.apply(world, world.time().unscaledTime);
        });
    }
    if (scripted) script.setWindowHandler([&app](const std::string& command) { app.windowCommand(command); });
    // The marker goes once the first scene has had a frame of its own drawn: the load lands at
    // the end of one frame, the scene's own first frame follows.
    long loadedAt = -1;
    auto& scenes = session.world().service<vt::SceneManager>();
    const int hook = scenes.addSceneLoaded([&](const std::string&, int) {
        if (loadedAt < 0) loadedAt = app.framesDrawn();
    });
    app.setAfterFrame([&] {
        if (loadedAt >= 0 && app.framesDrawn() >= loadedAt + 2) marker.clear();
    });
    if (!session.loadFirstScene()) {
        vt::Log::error("the first scene does not load");
        scenes.removeSceneLoaded(hook);
        return 1;
    }
    std::string notice;
    if (safe) notice = kSafeStartNotice;
    const std::string savingOff = session.world().service<vt::Settings>().savingOff();
    if (!savingOff.empty()) notice += (notice.empty() ? "" : "  |  ") + ("Progress is not being saved: " + savingOff);
    if (!notice.empty()) app.showNotice(notice, 8.0);
    const int code = app.run();
    scenes.removeSceneLoaded(hook);
    marker.clear();  // the run ended on its own: nothing crashed on the way
    if (!options.recordFile.empty()) {
        const auto replay = recorder.replay();
        std::string error = "the run is too long to keep";
        if (!replay || !writeReplay(options.recordFile, replay->text(), error)) {
            vt::Log::error("the replay was not written: " + error);
            return code ? code : 1;
        }
    }
    return code;
}

}  // namespace frontend
