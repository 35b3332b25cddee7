/*
 * Plays a recorded run in a window: the replay file supplies the options, settings and input
 * script, and a DesktopApp with live input off runs the session's world. Before each world step
 * the script applies the inputs for the current frame count and then gives the length of that
 * step. Once every recorded frame has been drawn, the end of the run is compared with the
 * recording, and a mismatch sets the exit code.
 */
#include "frontend/desktop/DesktopReplay.hpp"

#include <algorithm>
#include <memory>

#include "frontend/Session.hpp"
#include "frontend/desktop/DesktopApp.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/Replay.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/LinkRecorder.hpp"

namespace frontend {

int runDesktopReplay(const Options& options) {
    Replay replay;
    InputScript script;
    std::string error;
    if (!loadReplay(options.replayFile, replay, script, error)) {
        vt::Log::error(error);
        return kExitUsage;
    }
    // The game runs on the recorded options; the caller's options only shape the window, the frame
    // count and the screenshot.
    Options o = replay.options();
    o.replayFile = options.replayFile;
    Session session(o, replay.settings);
    vt::World& world = session.world();
    DesktopConfig config;
    // The window the run was played in, so its screen and its pointer presses line up.
    config.width = options.width;
    config.height = options.height;
    // Only commands at time 0 count, and the last Screen among them wins. The break relies on the
    // script being in time order.
    for (const ScriptCommand& c : script.commands()) {
        if (c.time > 0) break;
        if (c.kind == ScriptCommand::Kind::Screen) config.width = int(c.v.x), config.height = int(c.v.y);
    }
    config.fullscreen = options.fullscreen;
    config.vsync = !options.noVsync;
    config.frameCap = options.fpsCap.value_or(-1);
    config.frames = replay.frames;
    config.liveInput = false;
    config.title = "Vortrel replay";
    if (!options.screenshot.empty()) {
        config.screenshot = options.screenshot;
        // A 900-frame replay asked for 300 frames stops at 300; asked for 2000 it stops at 900.
        config.frames = std::min(replay.frames, options.frames.value_or(replay.frames));
        config.vsync = false;
    }
    DesktopApp app(world, config);
    if (!app.open()) return 1;
    // A link the recorded run opened is not opened again.
    world.service<vt::AppServices>().setOpener(std::make_unique<vt::LinkRecorder>());
    beginReplay(world, replay);
    app.setBeforeStep([&] { script.apply(world, double(world.time().frameCount)); });
    app.setStepSource([&] { return script.step(replay.step); });
    // The recorded input can press "Save replay" again; taking the request and dropping the result
    // keeps playback from saving anything.
    app.setStepWatch([](double) {}, [&] { game::takeReplayRequest(world); });
    if (!session.loadFirstScene()) {
        vt::Log::error("the first scene does not load");
        return 1;
    }
    const int shot = app.run();
    // A window closed early, or a screenshot taken part way, is no check of the end.
    if (app.framesDrawn() < replay.frames) return shot;
    if (!endedAsRecorded(world, replay, options.replayFile)) return kExitUsage;
    vt::Log::info("replay: ended as recorded");
    return shot;
}

}  // namespace frontend
