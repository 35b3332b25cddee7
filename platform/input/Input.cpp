/*
 * Collects input as it arrives and turns it into a state that holds still for a frame. Feeding
 * functions pass the event to the tap, if one is set, and store it; presses, releases, deltas and
 * touches wait in pending members until beginFrame moves them to the ones the getters read. Held
 * keys, raw axes, tilt, pointer position and screen size change at once instead. beginFrame also
 * eases the two keyboard axes towards the keys held at that moment.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/World.hpp"

namespace vt {

namespace {
// Keyboard axes move towards their target at this rate (units a second), and snap back through 0
// when the direction reverses, as players expect from arcade steering.
constexpr float kSensitivity = 3.0f;
constexpr float kGravity = 3.0f;
}  // namespace

void Input::setKey(std::string_view name, bool down) {
    if (tap_) tap_->key(name, down);
    std::string k(name);
    if (down) {
        // A repeated down for a held key is ignored, so key repeat makes no new press. The tap has
        // already seen it. A key pressed and released between two frames still reports both down
        // and up.
        if (!held_.contains(k)) {
            held_.insert(k);
            downPending_.insert(k);
            pressedPending_.push_back(k);
        }
    } else if (held_.erase(k)) {
        upPending_.insert(k);
    }
}

void Input::setAxisRaw(std::string_view axis, float value) {
    if (tap_) tap_->axisRaw(axis, value);
    raw_[std::string(axis)] = value;
}
void Input::addMouseDelta(float dx, float dy) {
    if (tap_) tap_->mouseDelta(dx, dy);
    // Adds up, as several movements may arrive before beginFrame takes the sum and resets it.
    pendMouseX_ += dx;
    pendMouseY_ += dy;
}
void Input::addScroll(float amount) {
    if (tap_) tap_->scroll(amount);
    pendScroll_ += amount;
}
void Input::setTilt(Vec3 acceleration) {
    if (tap_) tap_->tilt(acceleration);
    tilt_ = acceleration;
}
void Input::pressNavigation(NavPress press) {
    if (tap_) tap_->navigation(press);
    navPending_.push_back(press);
}

void Input::setPointer(Vec2 p, bool down) {
    if (tap_) tap_->pointer(p, down);
    pointer_ = p;
    // Changes are remembered apart from the state, so a click that starts and ends between two
    // frames shows as pressed and released although the pointer is no longer down.
    if (down && !pendDown_) pendPressed_ = true;
    if (!down && pendDown_) pendReleased_ = true;
    pendDown_ = down;
}

void Input::setPointerButton(int button, bool down) {
    if (button == 0) {
        // The primary button goes through setPointer with the last position, so the tap records it
        // as a pointer feed, once.
        setPointer(pointer_, down);
        return;
    }
    if (button < 1 || button > 2) return;
    if (tap_) tap_->pointerButton(button, down);
    ButtonState& b = buttons_[button - 1];
    if (down && !b.pendDown) b.pendPressed = true;
    if (!down && b.pendDown) b.pendReleased = true;
    b.pendDown = down;
}

void Input::setTouches(std::vector<Touch> touches) {
    if (tap_) tap_->touches(touches);
    // Moved after the tap has read the list; the other way round it would see an emptied one.
    pendTouches_ = std::move(touches);
}

bool Input::getMouseButton(int button) const {
    if (button == 0) return pointerDown_;
    // The range test comes first and guards the index: button 1 is entry 0, button 2 is entry 1.
    return button >= 1 && button <= 2 && buttons_[button - 1].down;
}
bool Input::getMouseButtonDown(int button) const {
    if (button == 0) return pointerPressed_;
    return button >= 1 && button <= 2 && buttons_[button - 1].pressed;
}
bool Input::getMouseButtonUp(int button) const {
    if (button == 0) return pointerReleased_;
    return button >= 1 && button <= 2 && buttons_[button - 1].released;
}

void Input::setScreenSize(int w, int h) {
    if (tap_) tap_->screenSize(w, h);
    // Kept at 1 or more, so readers get no zero or negative size; the tap receives the values as
    // given.
    screenW_ = std::max(1, w);
    screenH_ = std::max(1, h);
}

bool Input::getKey(std::string_view n) const { return held_.contains(std::string(n)); }
bool Input::getKeyDown(std::string_view n) const { return downNow_.contains(std::string(n)); }
bool Input::getKeyUp(std::string_view n) const { return upNow_.contains(std::string(n)); }

float Input::keyTarget(std::string_view axis) const {
    auto h = [&](const char* k) { return held_.contains(k) ? 1.0f : 0.0f; };
    // Opposite keys cancel out, and the clamp keeps two keys for one direction from doubling:
    // Right and D give 2, cut to 1.
    if (axis == "Horizontal") return std::clamp(h("Right") + h("D") - h("Left") - h("A"), -1.0f, 1.0f);
    if (axis == "Vertical") return std::clamp(h("Up") + h("W") - h("Down") - h("S"), -1.0f, 1.0f);
    return 0;
}

float Input::getAxis(std::string_view axis) const {
    if (axis == "Mouse X") return mouseX_;
    if (axis == "Mouse Y") return mouseY_;
    if (axis == "Mouse ScrollWheel") return scroll_;
    // A non-zero raw value wins over the keys and skips the easing; at 0 the eased value applies
    // again.
    if (auto it = raw_.find(std::string(axis)); it != raw_.end() && it->second != 0) return it->second;
    auto it = eased_.find(std::string(axis));
    return it == eased_.end() ? 0.0f : it->second;
}

float Input::getAxisRaw(std::string_view axis) const {
    if (axis == "Mouse X" || axis == "Mouse Y" || axis == "Mouse ScrollWheel") return getAxis(axis);
    if (auto it = raw_.find(std::string(axis)); it != raw_.end() && it->second != 0) return it->second;
    // Gives the unsmoothed key value, -1, 0 or 1 for the two keyboard axes, and 0 for an unknown
    // name.
    return keyTarget(axis);
}

void Input::beginFrame() {
    downNow_ = std::move(downPending_);
    // A moved-from container may hold anything, so the clear is what makes sure the new frame
    // starts empty.
    downPending_.clear();
    upNow_ = std::move(upPending_);
    upPending_.clear();
    pressedOrder_ = std::move(pressedPending_);
    pressedPending_.clear();
    navNow_ = std::move(navPending_);
    navPending_.clear();
    mouseX_ = pendMouseX_;
    mouseY_ = pendMouseY_;
    scroll_ = pendScroll_;
    pendMouseX_ = pendMouseY_ = pendScroll_ = 0;
    pointerPressed_ = pendPressed_;
    pointerReleased_ = pendReleased_;
    pointerDown_ = pendDown_;
    pendPressed_ = pendReleased_ = false;
    for (ButtonState& b : buttons_) {
        b.down = b.pendDown;
        b.pressed = b.pendPressed;
        b.released = b.pendReleased;
        b.pendPressed = b.pendReleased = false;
    }
    // Copied, not moved, because the pending list carries on into later frames when nothing new is
    // fed.
    touches_ = pendTouches_;
    // What the next frame sees unless fed again: lifted fingers are gone, the rest rest.
    std::erase_if(pendTouches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : pendTouches_) t.phase = Touch::Phase::Stationary;

    // Unscaled, so the axes still respond while the game is paused.
    const float dt = std::min(world_.time().unscaledDelta, 1.0f / 3.0f);
    for (const char* axis : {"Horizontal", "Vertical"}) {
        float target = keyTarget(axis);
        float& v = eased_[axis];
        // With v at 0.6 and the keys switched to the other side, v drops to 0 first, and a frame
        // of 0.02 s then takes it to -0.06.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        v = moveTowards(v, target, (target == 0 ? kGravity : kSensitivity) * dt);
    }
}

// Presses and deltas stay readable until the next beginFrame replaces them, so nothing is cleared
// here.
void Input::endOfFrame() {}

}  // namespace vt
