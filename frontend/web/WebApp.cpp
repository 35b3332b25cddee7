#include "frontend/web/WebApp.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "frontend/LogRepeats.hpp"
#include "frontend/SaveNow.hpp"
#include "frontend/Session.hpp"
#include "frontend/gl/AdsOverlay.hpp"
#include "frontend/gl/Gl.hpp"
#include "frontend/gl/RenderTarget.hpp"
#include "frontend/gl/SceneRenderer.hpp"
#include "frontend/gl/SpriteSheet.hpp"
#include "frontend/gl/UiRenderer.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/KeptRuns.hpp"
#include "frontend/headless/Replay.hpp"
#include "frontend/headless/ReplayRecorder.hpp"
#include "frontend/web/WebInput.hpp"
#include "platform/input/KeyBindings.hpp"
#include "game/Game.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/services/LinkRecorder.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiSystem.hpp"

namespace frontend {

namespace {
constexpr const char* kCanvas = "#canvas";

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    if (e->repeat) return EM_TRUE;
    // Arrows and Space would scroll the page: the game keeps the keys it knows.
    return static_cast<WebApp*>(self)->input().key(e->code, type == EMSCRIPTEN_EVENT_KEYDOWN) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    WebInput& in = static_cast<WebApp*>(self)->input();
    vt::Touch::Phase phase = vt::Touch::Phase::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = vt::Touch::Phase::Began;
    else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = vt::Touch::Phase::Ended;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged) in.touch(t.identifier, float(t.targetX), float(t.targetY), phase);
    }
    return EM_TRUE;  // no mouse events made up from the touch, no page zoom or scroll
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    WebInput& in = static_cast<WebApp*>(self)->input();
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
        in.mouseMove(float(e->targetX), float(e->targetY), float(e->movementX), float(e->movementY));
    else
        in.mouseButton(e->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, float(e->targetX), float(e->targetY));
    return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebApp*>(self)->resized();
    return EM_FALSE;
}
}  // namespace

WebApp::WebApp(const Options& options) : options_(options) {
    // Each line to the console method of its level; a line written every frame is shown a few
    // times, unless the page's address asks for every line (?log=all).
    const bool all = EM_ASM_INT({ return Module.vortrelLogAll ? 1 : 0; }) != 0;
    auto repeats = std::make_shared<LogRepeats>();
    previousSink_ = vt::Log::setSink([repeats, all](vt::LogLevel level, std::string_view line) {
        const std::string text = all ? std::string(line) : repeats->pass(line);
        if (text.empty()) return;
        EM_ASM({
            var text = UTF8ToString($1);
            if (Module.vortrelLog) Module.vortrelLog($0, text); else console.log(text);
        }, level == vt::LogLevel::Error ? 2 : level == vt::LogLevel::Warning ? 1 : 0, text.c_str());
    });
}

WebApp::~WebApp() {
    listen(false);  // no event may reach an app that is gone
    vt::Log::setSink(std::move(previousSink_));
    ui_.reset();
    scene_.reset();
    target_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebApp::resized() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    pixelW_ = std::max(1, int(cssW * ratio + 0.5));
    pixelH_ = std::max(1, int(cssH * ratio + 0.5));
    emscripten_set_canvas_element_size(kCanvas, pixelW_, pixelH_);
    // A replay's screen is the recorded one: its presses land where they were made.
    if (input_ && !replay_) input_->setSizes(float(cssW), float(cssH), pixelW_, pixelH_);
}

void WebApp::listen(bool on) {
    void* self = on ? this : nullptr;
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? onKey : nullptr);
    emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, on ? onTouch : nullptr);
    emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mouseup_callback(kCanvas, self, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_mousemove_callback(kCanvas, self, EM_TRUE, on ? onMouse : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? onResize : nullptr);
}

bool WebApp::open() {
    EmscriptenWebGLContextAttributes attr;
    emscripten_webgl_init_context_attributes(&attr);
    attr.majorVersion = 2;
    attr.minorVersion = 0;
    attr.depth = EM_TRUE;
    attr.stencil = EM_FALSE;
    attr.antialias = EM_FALSE;
    attr.alpha = EM_FALSE;
    context_ = emscripten_webgl_create_context(kCanvas, &attr);
    if (context_ <= 0) {
        vt::Log::error("no WebGL2 in this browser: the game cannot draw");
        whyNotOpen_ = "This browser has no WebGL2, which the game draws with: it cannot start here.";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    vt::Log::info(std::string("WebGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));

    if (!options_.replayFile.empty()) {
        // ?replay=NAME: a run from the page's replays folder, played in a world of its own that
        // leaves the player's progress alone.
        replay_ = std::make_unique<Replay>();
        script_ = std::make_unique<InputScript>();
        std::string error;
        if (!loadReplay(options_.replayFile, *replay_, *script_, error)) {
            vt::Log::error(error);
            return false;
        }
        const std::string file = options_.replayFile;
        options_ = replay_->options();
        options_.replayFile = file;
        session_ = std::make_unique<Session>(options_, replay_->settings);
    } else {
        session_ = std::make_unique<Session>(options_);
    }
    vt::World& world = session_->world();
    target_ = std::make_unique<RenderTarget>();
    sprites_ = std::make_unique<SpriteSheet>();
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    if (!scene_->init(*sprites_) || !ui_->init(*sprites_, scene_->spriteTexture())) {
        whyNotOpen_ = "The game's renderer does not start on this browser's WebGL2.";
        return false;
    }
    input_ = std::make_unique<WebInput>(world.service<vt::Input>(), world.service<vt::KeyBindings>());
    if (replay_) {
        // A link the recorded run opened is not opened again; its inputs are the only ones.
        world.service<vt::AppServices>().setOpener(std::make_unique<vt::LinkRecorder>());
        beginReplay(world, *replay_);
    } else {
        recorder_ = std::make_unique<ReplayRecorder>(world, options_);  // before the screen's size
        kept_ = std::make_unique<KeptRuns>(world, session_->dataDir(), recorder_.get());
    }
    resized();

    // A replay's inputs are the only ones; its screen still follows the page's size.
    if (!replay_) listen(true);
    else emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);

    // ?quality=0..5 from the page caps the quality: the player's preset, applied as each level
    // starts, stays at or below it.
    const int quality = EM_ASM_INT({ return Module.vortrelQuality === undefined ? -1 : Module.vortrelQuality; });
    // WebGL names its renderer only through an extension.
    const bool software = EM_ASM_INT({
        var gl = GL.currentContext.GLctx;
        var info = gl.getExtension('WEBGL_debug_renderer_info');
        var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : '';
        return /SwiftShader|llvmpipe|softpipe/i.test(name) ? 1 : 0;
    });
    if (quality >= 0) {
        world.service<vt::QualitySettings>().setCeiling(quality);
        world.service<vt::QualitySettings>().setLevel(quality);
    } else if (software) {
        // A browser drawing on the CPU: shadows and every pixel cost most, so it starts at
        // "Low" (three quarters of the resolution, no shadows) to keep its frame rate.
        world.service<vt::QualitySettings>().setCeiling(1);
        world.service<vt::QualitySettings>().setLevel(1);
        vt::Log::info("software WebGL: quality at most Low");
    }
    watch_ = std::make_unique<game::LevelWatch>(world);
    if (options_.bot) bot_ = std::make_unique<game::Bot>(world);
    if (!session_->loadFirstScene()) {
        vt::Log::error("the first scene does not load");
        whyNotOpen_ = "The game's first scene does not load.";
        return false;
    }
    const std::string savingOff = world.service<vt::Settings>().savingOff();
    if (!savingOff.empty()) vt::Log::warning("progress is not being saved: " + savingOff);
    return true;
}

void WebApp::mix(float* out, int frames) {
    vt::AudioMixer& mixer = session_->world().service<vt::AudioMixer>();
    if (!audio_) {
        // Browsers let sound start only after a touch or a key: until then the mixer keeps time.
        audio_ = true;
        mixer.setOutputRate(EM_ASM_INT({ return Module.vortrelAudioRate || 48000; }));
        mixer.setDriver(vt::AudioMixer::Driver::Device);
    }
    mixer.mix(out, frames);
}

void WebApp::draw() {
    vt::World& world = session_->world();
    // The quality level's render scale draws the scene smaller and stretches it, as on the
    // desktop: a software WebGL is bound by the pixels it fills.
    const float scale = std::clamp(world.service<vt::QualitySettings>().current().renderScale, 0.25f, 1.0f);
    const int w = std::max(1, int(std::lround(float(pixelW_) * scale)));
    const int h = std::max(1, int(std::lround(float(pixelH_) * scale)));
    if (scale < 1 && target_->ensure(w, h)) {
        target_->bind();
        scene_->render(world, w, h);
        target_->blitToWindow(pixelW_, pixelH_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        scene_->render(world, pixelW_, pixelH_);
    }
    ui_->build(world, pixelW_, pixelH_);
    AdsOverlay::draw(world, *ui_, pixelW_, pixelH_);
    scene_->syncSprites();
    ui_->draw(pixelW_, pixelH_);
}

void WebApp::syncSaveWhenWritten() {
    vt::Settings& settings = session_->world().service<vt::Settings>();
    if (!settings.persistent()) return;
    struct stat st{};
    FileStamp now;
    if (::stat(settings.filePath().c_str(), &st) == 0) now = {st.st_ino, st.st_size, long(st.st_mtime)};
    if (now == saved_) return;
    saved_ = now;
    // The store has written its file whole (write, then rename); IndexedDB takes the folder in
    // one transaction, so a reload finds the old save or the new one, never half of it.
    EM_ASM({ if (Module.vortrelSyncSave) Module.vortrelSyncSave(); });
}

void WebApp::saveNow() {
    session_->world().service<vt::Settings>().flush();
    syncSaveWhenWritten();
}

void WebApp::frame(double nowMs) {
    // A tab in the background gets no frames: a long gap is one short step, not a jump.
    double seconds = lastMs_ < 0 ? 1.0 / 60 : std::clamp((nowMs - lastMs_) / 1000.0, 0.0, 0.1);
    lastMs_ = nowMs;
    vt::World& world = session_->world();
    if (replay_) {
        if (world.time().frameCount >= replay_->frames) {
            draw();  // the run is over: its last picture stays
            return;
        }
        script_->apply(world, double(world.time().frameCount));
        seconds = script_->step(replay_->step);
    } else {
        const bool covered = AdsOverlay::covering(world);
        if (covered && world.service<vt::Input>().pointerPressed() &&
            AdsOverlay::press(world, world.service<vt::Input>().pointerPosition(), pixelW_, pixelH_))
            recorder_->adClosed();
        input_->beforeFrame(covered);
        if (bot_) bot_->beforeFrame();
        recorder_->beforeStep(seconds);
    }
    const double t0 = emscripten_get_now();
    world.step(seconds);
    const double t1 = emscripten_get_now();
    // IndexedDB takes the folder whole, the kept run with the save.
    if (kept_ && kept_->afterStep()) EM_ASM({ if (Module.vortrelSyncSave) Module.vortrelSyncSave(); });
    if (recorder_ && game::takeReplayRequest(world)) saveReplay();
    if (replay_) {
        game::takeReplayRequest(world);  // the recording is the file itself
        if (world.time().frameCount >= replay_->frames) {
            replayEnded_ = endedAsRecorded(world, *replay_, options_.replayFile) ? "as recorded" : "otherwise";
            if (replayEnded_ == "as recorded") vt::Log::info("replay: ended as recorded");
        }
    }
    draw();
    stepMs_ += t1 - t0;
    drawMs_ += emscripten_get_now() - t1;
    ++framesDrawn_;
    if (framesDrawn_ == 1) EM_ASM({ if (Module.vortrelFirstFrame) Module.vortrelFirstFrame(); });
    // A level starting is the page's cue for a phone's full screen, held across.
    const std::string& scene = world.service<vt::SceneManager>().activeSceneName();
    if (scene != sceneShown_) {
        sceneShown_ = scene;
        if (scene == "GamePlayVortrel") EM_ASM({ if (Module.vortrelLevelStarted) Module.vortrelLevelStarted(); });
    }
    syncSaveWhenWritten();
    if (auto* app = world.findService<vt::AppServices>(); app && app->quitRequested()) close();
}

void WebApp::saveReplay() {
    // Kept in the page's folder, as the desktop keeps it under its data folder, and handed to
    // the browser as a download: IndexedDB goes when the player clears the site's data.
    vt::World& world = session_->world();
    const auto replay = recorder_->replay();
    std::string error = "the run is too long to keep";
    const std::string path = replay ? saveReplayIn(session_->dataDir(), replay->text(), replay->level, error) : "";
    game::answerReplayRequest(world, !path.empty());
    if (path.empty()) {
        vt::Log::error("replay not saved: " + error);
        return;
    }
    vt::Log::info("replay saved as " + path);
    lastReplay_ = path;
    EM_ASM({ if (Module.vortrelSyncSave) Module.vortrelSyncSave(); if (Module.vortrelOfferReplay) Module.vortrelOfferReplay(UTF8ToString($0)); },
           path.c_str());
}

void WebApp::close() {
    // A page cannot close its own tab: the game saves, stops its frames and its sound, and the
    // page shows that it has ended, with a way to start again.
    closed_ = true;
    frontend::saveNow(session_->world(), "the game was asked to quit");
    syncSaveWhenWritten();
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.vortrelClosed) Module.vortrelClosed(); });
}

std::string WebApp::outcomeJson() {
    const game::LevelOutcome o = watch_->read();
    nlohmann::json j;
    j["outcome"] = o.outcome;
    j["over"] = o.over;
    j["level"] = o.level;
    j["vehicle"] = o.vehicle;
    j["clock"] = o.clock;
    j["coinsCollected"] = o.coinsCollected;
    j["balance"] = o.balance;
    j["openLevel"] = o.lockFrom;  // the highest level open to play
    j["frames"] = framesDrawn_;
    j["seconds"] = session_->world().time().unscaledTime;
    // What the game's input holds now, so the page's test can see a key or a finger arrive.
    const vt::Input& in = session_->world().service<vt::Input>();
    j["input"] = {{"space", in.getKey("Space")}, {"touches", in.touchCount()}, {"pointerHeld", in.pointerHeld()},
                  {"horizontal", in.getAxisRaw("Horizontal")}, {"vertical", in.getAxisRaw("Vertical")},
                  {"nitro", in.getKey("Left Shift")}};
    const vt::Button* focused = session_->world().service<vt::UiSystem>().focused();
    j["focus"] = focused ? focused->object().name() : std::string();
    j["audio"] = audio_;
    j["closed"] = closed_;
    j["replaySaved"] = lastReplay_;
    if (replay_) j["replay"] = {{"frames", replay_->frames}, {"ended", replayEnded_}};
    j["quality"] = std::string(session_->world().service<vt::QualitySettings>().levelName());
    // The controls a finger can work now, in CSS pixels from the page's top left, so the page's
    // test can hold them against a phone's fingertip.
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const double perCss = double(pixelW_) / std::max(1.0, cssW);
    nlohmann::json controls = nlohmann::json::array();
    for (const vt::UiElement& e : session_->world().service<vt::UiSystem>().elements()) {
        if (!e.selectable || !e.selectable->isInteractable()) continue;
        const vt::Rect& r = e.screenRect;
        if (r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= float(pixelW_) || r.y >= float(pixelH_)) continue;
        controls.push_back({{"name", e.object ? e.object->name() : std::string()},
                            {"x", r.x / perCss},
                            {"y", (float(pixelH_) - r.y - r.height) / perCss},
                            {"w", r.width / perCss},
                            {"h", r.height / perCss}});
    }
    j["controls"] = std::move(controls);
    // Where the page's time goes: the game's step and the renderer's calls, ms a frame.
    const double n = double(std::max(1L, framesDrawn_));
    j["stepMs"] = stepMs_ / n;
    // What the last frame drew: meshes, and those that showed a reflection.
    const RenderStats& r = scene_->stats();
    j["drawn"] = {{"meshes", r.meshesDrawn},
                  {"reflected", r.reflectedMeshes},
                  {"textureViews", r.textureViews},
                  {"calls", r.drawCalls},
                  {"batched", r.batchedMeshes}};
    j["drawMs"] = drawMs_ / n;
    return j.dump();
}

}  // namespace frontend
