#include "frontend/desktop/DesktopRunner.hpp"

#include <memory>

#include "frontend/Session.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/desktop/DesktopReplay.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/Replay.hpp"
#include "frontend/headless/ReplayRecorder.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

namespace {

// The run so far, saved under the data folder when a panel's "Save replay" is pressed; the
// result goes on screen.
void saveAsked(DesktopApp& app, Session& session, const ReplayRecorder& recorder) {
    if (!game::takeReplayRequest(session.world())) return;
    const auto replay = recorder.replay();
    std::string error = "the run is too long to keep";
    const std::string path = replay ? saveReplayIn(session.dataDir(), replay->text(), replay->level, error) : "";
    if (path.empty()) {
        vt::Log::error("replay not saved: " + error);
        app.showNotice("Replay not saved: " + error, 5.0);
    } else {
        vt::Log::info("replay saved as " + path);
        app.showNotice("Replay saved as " + path, 4.0, false, /*good=*/true);
    }
}

}  // namespace

int runDesktop(const Options& options) {
    if (!options.replayFile.empty()) return runDesktopReplay(options);
    // A bad script stops the run before the session takes the data folder, as headless does.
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
    DesktopApp app(session.world(), config);
    // The window first: the scene's first frame then sees the real screen size.
    if (!app.open()) return 1;
    if (!session.dataDirInUse().empty()) {
        // Said on screen as well as in the log, then the app quits without touching the folder.
        app.showNotice(session.dataDirInUse(), 6.0, /*quitAfter=*/true);
        app.run();
        return 3;
    }
    ReplayRecorder recorder(session.world(), options);
    recorder.watch(script);
    app.setStepWatch([&recorder](double seconds) { recorder.beforeStep(seconds); },
                     [&] { saveAsked(app, session, recorder); });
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
    if (!session.loadFirstScene()) {
        vt::Log::error("the first scene does not load");
        return 1;
    }
    const std::string savingOff = session.world().service<vt::Settings>().savingOff();
    if (!savingOff.empty()) app.showNotice("Progress is not being saved: " + savingOff, 8.0);
    const int code = app.run();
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
