#pragma once
// Turns SDL events into the platform's input state: keys by SDL's key names, the mouse as the
// primary pointer, fingers as touches (SDL's mouse events made from touches are ignored, so a
// tap is one press), and game controllers (plugged in or out at any time) as axes and keys.
// The front end never calls a game handler: Esc and Return go in as keys, and the UI presses
// the buttons whose shortcut they are.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"

namespace frontend {

class InputFeeder {
public:
    explicit InputFeeder(vt::Input& input) : input_(input) {}
    ~InputFeeder();

    // Window size in points and drawable size in pixels, for pointer coordinates.
    void setSizes(int windowW, int windowH, int pixelW, int pixelH);
    // Before the events of a frame are handled.
    void beginEvents();
    // True when the event was input (consumed).
    bool handle(const SDL_Event& e);
    // Before the world steps: touches seen this frame, gamepad axes, tilt, the focus-loss key.
    void beforeFrame();
    // The window lost focus: send the Escape shortcut (down now, up the frame after).
    void focusLost();

    // While an overlay (the interstitial) covers the screen, presses do not reach the game.
    void setPointerBlocked(bool blocked);
    vt::Vec2 pointerPixels() const { return pointer_; }
    bool pointerPressedThisFrame() const { return pressedNow_; }
    int controllers() const { return int(pads_.size()); }

private:
    enum Source : std::uint8_t { Keyboard = 1, Pad = 2, Focus = 4 };
    void key(const std::string& name, Source source, bool down);
    vt::Vec2 toPixels(float x, float y) const;
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);
    void readPads();

    vt::Input& input_;
    int winW_ = 1, winH_ = 1, pxW_ = 1, pxH_ = 1;
    std::map<std::string, std::uint8_t> held_;  // key name -> sources holding it
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    struct Finger {
        int id;
        vt::Vec2 position;
        int phase;  // vt::Touch::Phase
    };
    std::map<SDL_FingerID, Finger> fingers_;
    int nextTouchId_ = 0;
    bool touchesChanged_ = false;
    bool escapeToRelease_ = false;
    int escapeFrames_ = 0;
    bool pointerBlocked_ = false;
    bool pointerDown_ = false;
    bool pressedNow_ = false;
    vt::Vec2 pointer_;
    bool padAxesSet_ = false;

    // Focus navigation: arrows, Return and Escape, and the pad's d-pad, left stick, A, B, Start
    // and Back, as UI navigation presses besides their keys. None while an overlay covers.
    void navigationKey(SDL_Keycode key);
    void readPadNavigation();
    void navigate(vt::NavPress press);
    unsigned padNavHeld_ = 0;  // one bit per NavPress held on a pad in the last frame
};

}  // namespace frontend
