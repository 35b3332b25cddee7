#pragma once
// Turns the browser's key, touch, mouse and game pad events into the platform's input state, by
// the same key names the desktop uses ("Left", "Space", "Left Shift", "Return"...) and through
// the same bindings, so the game and its UI cannot tell the two apart. Coordinates come in CSS pixels from the canvas's top left.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "frontend/InputRouter.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"

namespace frontend {

class WebInput {
public:
    WebInput(vt::Input& input, vt::KeyBindings& bindings) : input_(input), router_(input, bindings) {}

    // Canvas size in CSS pixels and in drawing pixels.
    void setSizes(float cssW, float cssH, int pixelW, int pixelH);
    // A KeyboardEvent.code; false when the key is not one the game knows.
    bool key(std::string_view code, bool down);
    void touch(long id, float cssX, float cssY, vt::Touch::Phase phase);
    void mouseButton(int button, bool down, float cssX, float cssY);
    void mouseMove(float cssX, float cssY, float dx, float dy);
    // Before the world steps: the touches of the frame, pads, tilt. `blocked`: an overlay covers
    // the screen, so the pads move no focus.
    void beforeFrame(bool blocked);

    // The key name the desktop gives the key with this code; empty for others.
    static std::string keyName(std::string_view code);

private:
    vt::Vec2 toPixels(float x, float y) const;
    void readPads(bool blocked);

    vt::Input& input_;
    InputRouter router_;
    float cssW_ = 1, cssH_ = 1;
    int pxW_ = 1, pxH_ = 1;
    bool mouseDown_ = false;
    std::map<int, std::string> pads_;  // connected, by the page's index: their names
    std::set<std::string> padsIgnored_;
};

}  // namespace frontend
