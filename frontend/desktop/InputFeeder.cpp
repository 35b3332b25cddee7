/*
 * Turns SDL events and polled controller state into the game's input. Keys, touches and pad state
 * go through router_, while mouse movement, buttons and scrolling go straight to input_. Events
 * arrive one at a time at handle(), which updates the shared pointer position and pressed state;
 * beforeFrame() then flushes touches and reads the pads as they stand. Coordinates pass through
 * toPixels(), so setSizes() has to follow the window's size. While the pointer is blocked, left
 * clicks and new touches are held back.
 */
#include "frontend/desktop/InputFeeder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"

namespace frontend {

namespace {
// SDL axes run from -32768 to 32767, so full left comes to slightly below -1 before the dead zone
// is applied.
float axisValue(SDL_GameController* c, SDL_GameControllerAxis a) {
    return InputRouter::deadZone(float(SDL_GameControllerGetAxis(c, a)) / 32767.0f);
}

// SDL's names for the buttons the router knows.
struct SdlButton {
    SDL_GameControllerButton sdl;
    PadButton button;
};
// readPads() uses each PadButton value as a bit index in PadButtons. A controller button without a
// row here never reaches the router.
constexpr SdlButton kSdlButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::LeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::RightStick},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::Right},
};
}  // namespace

// pads_ owns its open handles, so those not closed by closePad() are closed here.
InputFeeder::~InputFeeder() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

// Sizes are kept at 1 or more because toPixels() divides by the window size.
void InputFeeder::setSizes(int ww, int wh, int pw, int ph) {
    winW_ = std::max(1, ww);
    winH_ = std::max(1, wh);
    pxW_ = std::max(1, pw);
    pxH_ = std::max(1, ph);
}

// In a 1280x720 window with 2560x1440 pixels, the point (320, 180) becomes (640, 1080): 180
// doubles to 360, then 1440 - 360.
vt::Vec2 InputFeeder::toPixels(float x, float y) const {
    // SDL counts from the top left in points; the UI from the bottom left in pixels.
    const float px = x * float(pxW_) / float(winW_);
    const float py = y * float(pxH_) / float(winH_);
    return {px, float(pxH_) - py};
}

// Blocking in the middle of a press sends the release at once, because handle() withholds the real
// button-up while blocked and the press would stay held.
void InputFeeder::setPointerBlocked(bool blocked) {
    if (blocked && !pointerBlocked_ && pointerDown_) {
        pointerDown_ = false;
        input_.setPointer(pointer_, false);
    }
    pointerBlocked_ = blocked;
}

// True means the event was dealt with or deliberately dropped; false leaves it to the caller.
bool InputFeeder::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11) return false;  // the window's own key
            const std::string name = SDL_GetKeyName(k);
            // A layout's own keys ("Ä") are named by nothing the game reads, nor could a replay hold them.
            if (!vt::isKeyName(name)) return true;
            router_.key(name, e.type == SDL_KEYDOWN, pointerBlocked_);
            return true;
        }
        case SDL_MOUSEMOTION:
            // SDL also reports touches as mouse events under this id. The finger cases handle
            // them, so taking both would count a touch twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            pointer_ = toPixels(float(e.motion.x), float(e.motion.y));
            // SDL's y grows downwards, hence the minus sign. The delta stays in window units,
            // unlike the pointer position.
            input_.addMouseDelta(float(e.motion.xrel), float(-e.motion.yrel));
            input_.setPointer(pointer_, pointerDown_);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            pointer_ = toPixels(float(e.button.x), float(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Noted before the block check, so a left press counts here even when the game
                // does not get it.
                if (down) pressedNow_ = true;
                if (pointerBlocked_) return true;
                pointerDown_ = down;
                input_.setPointer(pointer_, down);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                input_.setPointerButton(1, down);
            } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                input_.setPointerButton(2, down);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: input_.addScroll(e.wheel.preciseY); return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window: 0.5 across a width of 1280 is 640, the
            // unit toPixels() expects.
            const vt::Vec2 p = toPixels(e.tfinger.x * float(winW_), e.tfinger.y * float(winH_));
            if (e.type == SDL_FINGERDOWN) {
                // Only new touches are refused; moves and lifts still pass, so a finger already
                // down can end.
                if (pointerBlocked_) return true;
                pressedNow_ = true;
            }
            const auto phase = e.type == SDL_FINGERDOWN ? vt::Touch::Phase::Began
                               : e.type == SDL_FINGERUP ? vt::Touch::Phase::Ended
                                                        : vt::Touch::Phase::Moved;
            router_.touch(e.tfinger.fingerId, p, phase);
            pointer_ = p;
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(e.cdevice.which); return true;
        default: return false;
    }
}

// The added event carries a device index, the removed event an instance id. The pad is therefore
// stored under its instance id, which closePad() can look up.
void InputFeeder::openPad(int index) {
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) {
        vt::Log::warning(std::string("game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // Opening an already open controller adds a reference in SDL, so the extra one is given back
    // and the stored handle stays valid.
    if (pads_.count(id)) {
        SDL_GameControllerClose(c);
        return;
    }
    pads_[id] = c;
    const char* name = SDL_GameControllerName(c);
    vt::Log::info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void InputFeeder::closePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    vt::Log::info("game controller disconnected");
    if (pads_.empty()) {
        // Let go of everything the pad held, so a car does not drive on by itself.
        router_.releasePadKeys();
    }
}

// Merges all pads into one state: buttons add up, and the largest deflection wins each axis.
// Steering of 0.3 on one pad and -0.8 on another gives -0.8. With no pads, neutral values are
// still sent.
void InputFeeder::readPads() {
    float steer = 0, drive = 0;
    PadButtons buttons;
    for (auto& [id, c] : pads_) {
        const float s = axisValue(c, SDL_CONTROLLER_AXIS_LEFTX);
        if (std::fabs(s) > std::fabs(steer)) steer = s;
        const float rt = std::max(0.0f, axisValue(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        const float lt = std::max(0.0f, axisValue(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        float d = rt - lt;
        // Also reached when both triggers cancel out. Stick up is negative in SDL, so the sign
        // flips to make it forward.
        if (d == 0) d = -axisValue(c, SDL_CONTROLLER_AXIS_LEFTY);  // pads without analogue triggers
        if (std::fabs(d) > std::fabs(drive)) drive = d;
        for (const SdlButton& b : kSdlButtons)
            if (SDL_GameControllerGetButton(c, b.sdl)) buttons.set(std::size_t(b.button));
    }
    router_.pads(buttons, steer, drive);
    router_.holdNavigation(router_.navigationOf(buttons) | stickNavigation(), pointerBlocked_);
}

// Presses Escape under its own Focus source. The first beforeFrame() raises the count from 0 to 1
// and the second lets go; another focus loss in between restarts the count.
void InputFeeder::focusLost() {
    router_.hold("Escape", InputRouter::Focus, true);
    escapeToRelease_ = true;
    escapeFrames_ = 0;
}

// handle() only sets this flag, so it must be cleared before each batch of events or an old press
// would linger.
void InputFeeder::beginEvents() { pressedNow_ = false; }

void InputFeeder::beforeFrame() {
    // The focus-loss press is seen by one frame, then let go.
    if (escapeToRelease_ && escapeFrames_++ >= 1) {
        router_.hold("Escape", InputRouter::Focus, false);
        escapeToRelease_ = false;
    }
    router_.flushTouches();
    readPads();
}

}  // namespace frontend

namespace frontend {

// ---- focus navigation ----------------------------------------------------------------------

unsigned InputFeeder::stickNavigation() const {
    // Directions from all pads are combined as bits, so different pads can hold different
    // directions at once.
    unsigned held = 0;
    for (auto& [id, c] : pads_)
        held |= router_.stickNavigation(axisValue(c, SDL_CONTROLLER_AXIS_LEFTX), axisValue(c, SDL_CONTROLLER_AXIS_LEFTY));
    return held;
}

}  // namespace frontend
