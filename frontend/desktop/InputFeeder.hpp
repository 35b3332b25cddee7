#pragma once
// Turns SDL events into the platform's input state: keys by SDL's key names, the mouse as the
// primary pointer, fingers as touches (SDL's mouse events made from touches are ignored, so a
// tap is one press), and game controllers (plugged in or out at any time) as axes and keys, the
// keys and buttons through the player's bindings.
// The front end never calls a game handler: Esc and Return go in as keys, and the UI presses
// the buttons whose shortcut they are.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "frontend/InputRouter.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"

namespace frontend {

class InputFeeder {
public:
    InputFeeder(vt::Input& input, vt::KeyBindings& bindings) : input_(input), router_(input, bindings) {}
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
    vt::Vec2 toPixels(float x, float y) const;
    void openPad(int deviceIndex);
    void closePad(SDL_JoystickID id);
    void readPads();

    vt::Input& input_;
    InputRouter router_;
    int winW_ = 1, winH_ = 1, pxW_ = 1, pxH_ = 1;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool escapeToRelease_ = false;
    int escapeFrames_ = 0;
    bool pointerBlocked_ = false;
    bool pointerDown_ = false;
    bool pressedNow_ = false;
    vt::Vec2 pointer_;

    // The left stick as focus presses (the keys and buttons press through the bindings).
    unsigned stickNavigation() const;
};

}  // namespace frontend
