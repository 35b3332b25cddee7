/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context. open() brings up SDL, the
 * window, the context, the renderers, input and audio, and has to succeed before any frame is run.
 * run() then loops: nextFrameSeconds() measures the step, frame() handles events, steps the world,
 * draws and swaps, and pace() waits out what is left of the frame's time. The stages share quit_,
 * which ends the loop after the frame that sets it, and optional hooks run between them.
 */
#include "frontend/desktop/DesktopApp.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/SaveNow.hpp"
#include "frontend/gl/AdsOverlay.hpp"
#include "frontend/desktop/AudioOutput.hpp"
#include "frontend/desktop/FramePacing.hpp"
#include "frontend/gl/Gl.hpp"
#include "frontend/desktop/InputFeeder.hpp"
#include "platform/input/KeyBindings.hpp"
#include "frontend/gl/RenderTarget.hpp"
#include "frontend/gl/SceneRenderer.hpp"
#include "frontend/gl/Screenshot.hpp"
#include "frontend/gl/SpriteSheet.hpp"
#include "frontend/gl/UiRenderer.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/HouseAds.hpp"

namespace frontend {

DesktopApp::DesktopApp(vt::World& world, DesktopConfig config) : world_(world), config_(std::move(config)) {}

// Also cleans up after an open() that stopped part way, so each handle is tested before it is
// released.
DesktopApp::~DesktopApp() {
    // The hook captures this, so it must not outlive the object.
    if (sceneLoadedHook_ >= 0)
        if (auto* scenes = world_.findService<vt::SceneManager>()) scenes->removeSceneLoaded(sceneLoadedHook_);
    audio_.reset();  // the device thread must stop before the mixer can go
    // The renderers go before the context, because GL objects can only be deleted while their
    // context exists.
    ui_.reset();
    scene_.reset();
    target_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    input_.reset();
    if (sdlStarted_) SDL_Quit();
}

bool DesktopApp::open() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers come in as touches only
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        vt::Log::error(std::string("no window: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    // Started apart from the video system, so a failure here costs the controllers and not the
    // window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        vt::Log::warning(std::string("game controllers unavailable: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
                               config_.height, flags);
    if (!window_) {
        vt::Log::error(std::string("no window: ") + SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        vt::Log::error(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // vsync_ holds what the driver granted, not what was asked for; pace() relies on it.
    vsync_ = config_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (config_.vsync && !vsync_) vt::Log::warning("vsync unavailable: frames are paced by the target frame rate");
    if (!config_.vsync) SDL_GL_SetSwapInterval(0);
    // A negative cap means none was chosen: the display's refresh rate decides then, or 0 is
    // passed on when it cannot be read.
    if (config_.frameCap >= 0) {
        frameCap_ = config_.frameCap;
    } else {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        frameCap_ = defaultFrameCap(display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
    }
    // glGetString can return null, hence the "?" below.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    vt::Log::info(std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));

    target_ = std::make_unique<RenderTarget>();
    sprites_ = std::make_unique<SpriteSheet>();
    scene_ = std::make_unique<SceneRenderer>();
    ui_ = std::make_unique<UiRenderer>();
    // The order matters: the UI renderer is given the scene renderer's sprite texture, so the
    // scene has to be initialised first.
    if (!scene_->init(*sprites_) || !ui_->init(*sprites_, scene_->spriteTexture())) return false;
    input_ = std::make_unique<InputFeeder>(world_.service<vt::Input>(), world_.service<vt::KeyBindings>());
    if (config_.audio) {
        audio_ = std::make_unique<AudioOutput>();
        // The result is not needed, since a game without a sound device goes on silent.
        audio_->open(world_.service<vt::AudioMixer>());
    }
    // Window size and drawable size differ on a high-DPI display: a 1280x720 window at scale 2 has
    // 2560x1440 pixels.
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &pixelW_, &pixelH_);
    input_->setSizes(winW_, winH_, pixelW_, pixelH_);
    if (config_.liveInput) world_.service<vt::Input>().setScreenSize(pixelW_, pixelH_);
    sceneLoadedHook_ =
        world_.service<vt::SceneManager>().addSceneLoaded([this](const std::string&, int) { sceneLoaded_ = true; });
    // Starts the clock here, so the first frame is not charged with the time open() took.
    lastCounter_ = SDL_GetPerformanceCounter();
    return true;
}

const RenderStats& DesktopApp::renderStats() const { return scene_->stats(); }
void DesktopApp::setBatching(bool on) { scene_->setBatching(on); }
bool DesktopApp::audioActive() const { return audio_ && audio_->active(); }
double DesktopApp::audioSeconds() const { return audioActive() ? audio_->secondsPlayed() : 0.0; }

// The mask includes the bit of plain fullscreen, so either kind counts.
bool DesktopApp::fullscreen() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP); }

void DesktopApp::toggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The order of the tests is their priority. Quit and F11 work even without live input; after those
// an ad takes Escape, a closing notice takes keys and clicks, window events are dealt with here,
// and what remains goes to the input feeder.
void DesktopApp::pumpEvents() {
    input_->beginEvents();
    // Read once for the whole batch, so a click that arrives with the Escape closing the ad is
    // still kept from the game.
    const bool covered = AdsOverlay::covering(world_);
    input_->setPointerBlocked(covered);
    // Out of sight or on its way out, the game may be gone without another frame: save then.
    const char* leaving = nullptr;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            quit_ = true;
            leaving = "the game was asked to quit";
            continue;
        }
        if (e.type == SDL_APP_WILLENTERBACKGROUND) leaving = "the game goes to the background";
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            toggleFullscreen();
            continue;
        }
        if (!config_.liveInput) continue;
        if (covered && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) {
            if (vt::HouseAds* ads = AdsOverlay::houseAds(world_)) ads->dismissInterstitial();
            if (adClosed_) adClosed_();
            continue;  // closing the ad is all Escape does then
        }
        // Sets the time left to zero instead of quitting here: frame() then clears the notice and
        // sets quit_ in its usual way.
        if (quitAfterNotice_ && (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN)) {
            noticeLeft_ = 0;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_->focusLost();
                // Never replaces a reason already found, while the stronger ones below replace
                // this one. Minimising usually takes the focus too, and the log should name the
                // minimising.
                if (!leaving) leaving = "the window lost the focus";
            }
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) leaving = "the window was minimised";
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN) leaving = "the window was hidden";
            continue;
        }
        input_->handle(e);
    }
    // After the loop, so several such events in one batch cause one save.
    if (leaving) saveNow(world_, leaving);
    if (covered && input_->pointerPressedThisFrame() && AdsOverlay::press(world_, input_->pointerPixels(), pixelW_, pixelH_) &&
        adClosed_)
        adClosed_();
    // Asked again each frame, which covers resizing and the fullscreen switch without handling
    // their events.
    SDL_GetWindowSize(window_, &winW_, &winH_);
    SDL_GL_GetDrawableSize(window_, &pixelW_, &pixelH_);
    input_->setSizes(winW_, winH_, pixelW_, pixelH_);
    if (config_.liveInput) world_.service<vt::Input>().setScreenSize(pixelW_, pixelH_);
}

// The scene may be drawn smaller and stretched to the window, but the UI, the ad and the notice go
// on top at full resolution.
void DesktopApp::draw() {
    const float scale = std::clamp(world_.service<vt::QualitySettings>().current().renderScale, 0.25f, 1.0f);
    // A 1280x720 window at scale 0.5 gives 640x360. The lower bound of 1 keeps a tiny window from
    // asking for a target of size zero.
    const int w = std::max(1, int(std::lround(float(pixelW_) * scale)));
    const int h = std::max(1, int(std::lround(float(pixelH_) * scale)));
    // When the target cannot be made, the scene is drawn straight to the window at full size.
    const bool offscreen = scale < 1 && target_->ensure(w, h);
    if (offscreen) {
        target_->bind();
        scene_->render(world_, w, h);
        target_->blitToWindow(pixelW_, pixelH_);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        scene_->render(world_, pixelW_, pixelH_);
    }
    ui_->build(world_, pixelW_, pixelH_);
    AdsOverlay::draw(world_, *ui_, pixelW_, pixelH_);
    if (!notice_.empty()) {
        // Sized for 1280x720 and scaled by the tighter side: at 1920x1080 s is 1.5, so the bar is
        // 96 pixels high and the text 33.
        const float s = std::min(float(pixelW_) / 1280.0f, float(pixelH_) / 720.0f);
        const vt::Rect bar{0, float(pixelH_) - 64 * s, float(pixelW_), 64 * s};
        const vt::Color red{0.45f, 0.05f, 0.05f, 0.92f}, green{0.05f, 0.36f, 0.14f, 0.92f};
        ui_->addImage(bar, "", noticeGood_ ? green : red, 0);
        ui_->addText(notice_, {bar.x + 16 * s, bar.y, bar.width - 32 * s, bar.height}, int(22 * s), true,
                     {1, 1, 1, 1}, vt::Text::Alignment::MiddleCenter);
    }
    // Comes between building the UI and drawing it, as the UI draws with the scene renderer's
    // sprite texture.
    scene_->syncSprites();
    ui_->draw(pixelW_, pixelH_);
}

// Runs one whole frame even when a quit arrives at its start, and only then returns false.
bool DesktopApp::frame(double seconds) {
    const double freq = double(SDL_GetPerformanceFrequency());
    // Adds the time since the previous lap to one stage and moves the mark, so the four stages
    // follow each other without gaps.
    auto lap = [&, t = SDL_GetPerformanceCounter()](double& into) mutable {
        const std::uint64_t now = SDL_GetPerformanceCounter();
        into += double(now - t) / freq;
        t = now;
    };
    pumpEvents();
    if (config_.liveInput) input_->beforeFrame();
    if (beforeStep_) beforeStep_();
    // A step source overrides the measured time, for the notice's countdown as well as for the
    // world.
    if (stepSource_) seconds = stepSource_();
    lap(timings_.events);
    if (!notice_.empty() && (noticeLeft_ -= seconds) <= 0) {
        notice_.clear();
        if (quitAfterNotice_) quit_ = true;
    }
    if (stepWatch_) stepWatch_(seconds);
    world_.step(seconds);
    if (afterStep_) afterStep_();
    if (auto* app = world_.findService<vt::AppServices>(); app && app->quitRequested()) quit_ = true;
    lap(timings_.step);
    // framesDrawn_ also counts frames that were stepped but not drawn. With drawFrom at 10 the
    // first one drawn is the tenth, when the counter still reads 9.
    const bool drawn = framesDrawn_ + 1 >= config_.drawFrom;
    if (drawn) {
        draw();
        if (afterDraw_) afterDraw_();
    }
    ++framesDrawn_;
    if (config_.frames > 0 && framesDrawn_ >= config_.frames) {
        // Must come before the swap, after which the contents of the back buffer are undefined.
        if (!config_.screenshot.empty()) screenshotOk_ = saveScreenshot(config_.screenshot);
        quit_ = true;
    }
    lap(timings_.draw);
    if (drawn) SDL_GL_SwapWindow(window_);
    lap(timings_.swap);
    if (afterFrame_) afterFrame_();
    return !quit_;
}

bool DesktopApp::windowCommand(std::string_view command) {
    if (command == "hide") SDL_HideWindow(window_);
    else if (command == "minimise") SDL_MinimizeWindow(window_);
    else if (command == "show") {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    } else return false;
    return true;
}

// Replaces a notice still showing. The text must not be empty if quitAfter is to work, since
// frame() counts down only while there is text.
void DesktopApp::showNotice(std::string text, double seconds, bool quitAfter, bool good) {
    noticeGood_ = good;
    notice_ = std::move(text);
    noticeLeft_ = seconds;
    quitAfterNotice_ = quitAfter;
}

bool DesktopApp::saveScreenshot(const std::string& path) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glFinish();
    return saveFramebuffer(path, pixelW_, pixelH_);
}

// start is the counter at the beginning of the frame, so the work already done comes off the wait.
void DesktopApp::pace(std::uint64_t start) {
    // Screenshots and tests step at a fixed rate and draw as fast as the machine can.
    if (config_.fixedStep > 0) return;
    const auto* app = world_.findService<vt::AppServices>();
    const double budget = frameBudget(app ? app->targetFrameRate() : -1, frameCap_, vsync_);
    if (budget <= 0) return;
    const double freq = double(SDL_GetPerformanceFrequency());
    for (;;) {
        const double spent = double(SDL_GetPerformanceCounter() - start) / freq;
        if (spent >= budget) return;
        const double left = budget - spent;
        // SDL_Delay takes whole milliseconds and can oversleep, so it stops about a millisecond
        // short and the loop spins through the rest. With 10.5 ms left it asks for 9.
        if (left > 0.002) SDL_Delay(Uint32((left - 0.001) * 1000));
    }
}

double DesktopApp::nextFrameSeconds() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The time spent loading a scene is left out: the first measured step afterwards is 0, not one
    // long jump.
    if (sceneLoaded_) {
        sceneLoaded_ = false;
        lastCounter_ = now;
    }
    const double real = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return config_.fixedStep > 0 ? config_.fixedStep : real;
}

int DesktopApp::run() {
    for (;;) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        if (!frame(nextFrameSeconds())) break;
        pace(start);
    }
    // Status 1 means that the screenshot could not be saved.
    return screenshotOk_ ? 0 : 1;
}

}  // namespace frontend
