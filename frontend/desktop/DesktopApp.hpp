#pragma once
// A window onto a world: SDL2 window with an OpenGL 3.3 core context, the scene and UI
// renderers, input from keyboard, mouse, touch and game controllers, and sound through an SDL
// audio device. run() loops until the window closes, the game asks to quit, or a set number of
// frames has been drawn (then it can write a screenshot).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>


struct SDL_Window;

namespace vt {
class World;
}

namespace frontend {

class SceneRenderer;
class RenderTarget;
class UiRenderer;
class SpriteSheet;
class InputFeeder;
class AudioOutput;
struct RenderStats;

struct DesktopConfig {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameCap = -1;          // frames a second; 0 lifts the cap, -1 takes the display's rate
    bool hidden = false;        // no window on screen (tests and benchmarks still draw)
    bool audio = true;
    std::string screenshot;     // written after `frames` frames
    long frames = 0;            // 0: until closed
    long drawFrom = 0;          // frames before this one step the world and draw nothing (a late screenshot)
    double fixedStep = 0;       // seconds a frame; 0: the real time between frames
    bool liveInput = true;      // false: keys, pointer, pads and the window size reach no game (a replay plays)
    std::string title = "Vortrel";
};

class DesktopApp {
public:
    DesktopApp(vt::World& world, DesktopConfig config);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // The window, the GL context, the renderers and the sound device. False, with a log line,
    // when there is no display or no OpenGL 3.3.
    bool open();
    // The loop; returns the process exit code (1 when a screenshot could not be written).
    int run();
    // Real seconds since the previous call (the fixed step when one is set). Time spent loading a
    // scene is left out, so a long load does not jump the new scene's clocks.
    double nextFrameSeconds();
    // One frame: events, input, world step, drawing, swap. False once the app should stop.
    bool frame(double seconds);
    bool saveScreenshot(const std::string& path);
    // A line across the top of the screen for `seconds` of frame time; with `quitAfter` the app
    // stops then (a key press or a click ends it sooner). A good news line is green, not red.
    void showNotice(std::string text, double seconds, bool quitAfter = false, bool good = false);
    const std::string& notice() const { return notice_; }
    // Called before each world step, after the input of the frame (a bot writes its axes here).
    void setBeforeStep(std::function<void()> fn) { beforeStep_ = std::move(fn); }
    // Called after each frame has been shown.
    void setAfterFrame(std::function<void()> fn) { afterFrame_ = std::move(fn); }
    // Called once each frame is drawn, before it is shown: the back buffer holds it (a test reads
    // its pixels there).
    void setAfterDraw(std::function<void()> fn) { afterDraw_ = std::move(fn); }
    // "hide", "minimise" or "show" the window, as a player or the desktop would; false for
    // another word.
    bool windowCommand(std::string_view command);
    // Gives the frame's step in place of the clock's, asked after the before-step call.
    void setStepSource(std::function<double()> fn) { stepSource_ = std::move(fn); }
    // Told the seconds right before each world step, and called right after it.
    void setStepWatch(std::function<void(double)> before, std::function<void()> after) {
        stepWatch_ = std::move(before);
        afterStep_ = std::move(after);
    }
    // Called when the player closes the full-screen ad.
    void setAdClosed(std::function<void()> fn) { adClosed_ = std::move(fn); }

    int pixelWidth() const { return pixelW_; }
    int pixelHeight() const { return pixelH_; }
    long framesDrawn() const { return framesDrawn_; }
    const RenderStats& renderStats() const;
    // The scene renderer's batching (on by default); after open().
    void setBatching(bool on);
    bool audioActive() const;
    // Seconds of sound the device has been given; 0 without one.
    double audioSeconds() const;
    void toggleFullscreen();
    bool fullscreen() const;

    // Where the time of the frames so far went, in seconds (for the benchmark).
    struct Timings {
        double events = 0, step = 0, draw = 0, swap = 0;
    };
    const Timings& timings() const { return timings_; }

private:
    void pumpEvents();
    void draw();
    void pace(std::uint64_t frameStart);

    vt::World& world_;
    DesktopConfig config_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext: SDL stays out of this header
    std::unique_ptr<SpriteSheet> sprites_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<InputFeeder> input_;
    std::unique_ptr<AudioOutput> audio_;
    std::unique_ptr<RenderTarget> target_;
    int winW_ = 0, winH_ = 0, pixelW_ = 0, pixelH_ = 0;
    long framesDrawn_ = 0;
    bool quit_ = false;
    bool sdlStarted_ = false;
    bool screenshotOk_ = true;
    bool vsync_ = false;  // the swap waits for the display
    int frameCap_ = 60;
    Timings timings_;
    std::function<void()> beforeStep_;
    std::function<void()> afterFrame_;
    std::function<void()> afterDraw_;
    std::function<double()> stepSource_;
    std::function<void(double)> stepWatch_;
    std::function<void()> afterStep_;
    std::function<void()> adClosed_;
    std::string notice_;
    double noticeLeft_ = 0;
    bool quitAfterNotice_ = false;
    bool noticeGood_ = false;
    std::uint64_t lastCounter_ = 0;
    bool sceneLoaded_ = false;
    int sceneLoadedHook_ = -1;
};

}  // namespace frontend
