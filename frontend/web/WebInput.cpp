/*
 * Feeds page events into the game's input state, scaling positions to drawing pixels on the way.
 * Keys and touches go through the router, mouse events go straight to the input object, and pads
 * are polled once per beforeFrame call. setSizes has to run before positions mean anything,
 * because toPixels works from the sizes it stored.
 */
#include "frontend/web/WebInput.hpp"

#include <algorithm>
#include <cmath>
#include <emscripten/html5.h>

#include "frontend/PageKeys.hpp"
#include "platform/core/Log.hpp"

namespace frontend {

std::string WebInput::keyName(std::string_view code) { return pageKeyName(code); }

// The floor of 1 keeps toPixels from dividing by zero when the canvas has no size.
void WebInput::setSizes(float cssW, float cssH, int pixelW, int pixelH) {
    cssW_ = std::max(1.0f, cssW);
    cssH_ = std::max(1.0f, cssH);
    pxW_ = std::max(1, pixelW);
    pxH_ = std::max(1, pixelH);
    input_.setScreenSize(pxW_, pxH_);
}

// On an 800 by 600 canvas drawn at 1600 by 1200, (200, 150) becomes (400, 900).
vt::Vec2 WebInput::toPixels(float x, float y) const {
    // The page counts from the top left in CSS pixels; the UI from the bottom left in pixels.
    return {x * float(pxW_) / cssW_, float(pxH_) - y * float(pxH_) / cssH_};
}

bool WebInput::key(std::string_view code, bool down) {
    const std::string name = keyName(code);
    if (name.empty()) return false;
    router_.key(name, down, false);
    return true;
}

void WebInput::touch(long id, float x, float y, vt::Touch::Phase phase) { router_.touch(id, toPixels(x, y), phase); }

// The page numbers the middle button 1 and the right 2; the input state takes them the other way
// round. The left button's state is kept because mouseMove has to pass it on.
void WebInput::mouseButton(int button, bool down, float x, float y) {
    const vt::Vec2 p = toPixels(x, y);
    if (button == 0) {
        mouseDown_ = down;
        input_.setPointer(p, down);
    } else if (button == 2) {
        input_.setPointerButton(1, down);
    } else if (button == 1) {
        input_.setPointerButton(2, down);
    }
}

void WebInput::mouseMove(float x, float y, float dx, float dy) {
    // The page's dy grows downwards, so it is negated to match toPixels.
    input_.addMouseDelta(dx, -dy);
    input_.setPointer(toPixels(x, y), mouseDown_);
}

// Merges all usable pads into one. If sampling fails, nothing is seen: known pads are logged as
// disconnected and the router gets zero axes and no buttons.
void WebInput::readPads(bool blocked) {
    float steer = 0, drive = 0;
    PadButtons buttons;
    unsigned stick = 0;
    std::map<int, std::string> seen;
    if (emscripten_sample_gamepad_data() == EMSCRIPTEN_RESULT_SUCCESS) {
        const int n = emscripten_get_num_gamepads();
        for (int i = 0; i < n; ++i) {
            EmscriptenGamepadEvent pad{};
            if (emscripten_get_gamepad_status(i, &pad) != EMSCRIPTEN_RESULT_SUCCESS || !pad.connected) continue;
            // Only the standard layout numbers its buttons as PadButton does; another pad's
            // button 0 could be anything.
            if (std::string_view(pad.mapping) != "standard") {
                // Remembering the id limits the warning to one per pad name instead of one per
                // frame.
                if (!padsIgnored_.count(pad.id)) {
                    padsIgnored_.insert(pad.id);
                    vt::Log::warning(std::string("game controller without the standard layout, not used: ") + pad.id);
                }
                continue;
            }
            seen[pad.index] = pad.id;
            const float x = pad.numAxes > 0 ? InputRouter::deadZone(float(pad.axis[0])) : 0;
            const float y = pad.numAxes > 1 ? InputRouter::deadZone(float(pad.axis[1])) : 0;
            // The stronger push wins whatever its sign: -0.6 replaces 0.4.
            if (std::fabs(x) > std::fabs(steer)) steer = x;
            const float rt = pad.numButtons > 7 ? std::max(0.0f, InputRouter::deadZone(float(pad.analogButton[7]))) : 0;
            const float lt = pad.numButtons > 6 ? std::max(0.0f, InputRouter::deadZone(float(pad.analogButton[6]))) : 0;
            float d = rt - lt;
            if (d == 0) d = -y;  // pads without analogue triggers
            if (std::fabs(d) > std::fabs(drive)) drive = d;
            for (int b = 0; b < pad.numButtons && b < int(buttons.size()); ++b)
                if (pad.digitalButton[b]) buttons.set(std::size_t(b));
            stick |= router_.stickNavigation(x, y);
        }
    }
    for (auto& [index, id] : seen)
        if (!pads_.count(index)) vt::Log::info("game controller connected: " + id);
    for (auto& [index, id] : pads_)
        if (!seen.count(index)) vt::Log::info("game controller disconnected");
    // Replaced only after both loops, which compare this frame's pads with the last frame's.
    pads_ = std::move(seen);
    router_.pads(buttons, steer, drive);
    router_.holdNavigation(router_.navigationOf(buttons) | stick, blocked);
}

void WebInput::beforeFrame(bool blocked) {
    router_.flushTouches();
    readPads(blocked);
}

}  // namespace frontend
