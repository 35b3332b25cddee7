#pragma once
// The game in a browser page: a WebGL2 context on the page's canvas, the same scene and UI
// renderers as the desktop, input from the page's key, touch, mouse and pad events, sound
// through Web Audio, and the save folder kept in the browser's IndexedDB. The page's animation
// frames drive it: frame() is one of them.
#include <memory>
#include <string>
#include <sys/types.h>

#include "frontend/Options.hpp"
#include "platform/core/Log.hpp"

namespace game {
class Bot;
class LevelWatch;
}  // namespace game

namespace frontend {

class Session;
class RenderTarget;
class SceneRenderer;
class UiRenderer;
class SpriteSheet;
class WebInput;
class ReplayRecorder;
class KeptRuns;
class InputScript;
struct Replay;

class WebApp {
public:
    explicit WebApp(const Options& options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // The context, the renderers, the event handlers and the first scene. False, with a log
    // line, when the page has no WebGL2 or the scene does not load.
    bool open();
    // Why open() failed, in words for the page.
    const std::string& whyNotOpen() const { return whyNotOpen_; }
    void frame(double nowMs);

    // The level as it stands, as one line of JSON for the page.
    std::string outcomeJson();
    long framesDrawn() const { return framesDrawn_; }
    // Called by the page's audio callback: stereo frames of sound.
    void mix(float* out, int frames);
    WebInput& input() { return *input_; }
    void resized();
    // Writes what the store holds unsaved and hands it to IndexedDB (the page is going away).
    void saveNow();

private:
    void draw();
    void close();
    void saveReplay();
    void syncSaveWhenWritten();
    // The page's key, touch, mouse and resize events to this app, or to nothing.
    void listen(bool on);

    Options options_;
    vt::Log::Sink previousSink_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<SpriteSheet> sprites_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<WebInput> input_;
    std::unique_ptr<game::Bot> bot_;
    std::unique_ptr<game::LevelWatch> watch_;
    int context_ = 0;
    int pixelW_ = 0, pixelH_ = 0;
    double lastMs_ = -1;
    long framesDrawn_ = 0;
    double stepMs_ = 0, drawMs_ = 0;
    bool audio_ = false;
    std::string whyNotOpen_;
    bool closed_ = false;
    // The run as it is played, for SAVE REPLAY; or, with ?replay=, the run being played back.
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<KeptRuns> kept_;  // the fastest run of each level, in the page's folder
    std::unique_ptr<Replay> replay_;
    std::unique_ptr<InputScript> script_;
    std::string replayEnded_;  // "as recorded" or "otherwise" once played back
    std::string lastReplay_;
    std::string sceneShown_;
    // The save file as last seen, so a new save is copied to IndexedDB once.
    struct FileStamp {
        ino_t ino = 0;
        off_t size = -1;
        long mtime = 0;
        bool operator==(const FileStamp&) const = default;
    } saved_;
};

}  // namespace frontend
