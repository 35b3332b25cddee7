/*
 * Turns key, pad, finger and stick readings into the keys, touches, axes, tilt and focus presses
 * that vt::Input takes. Keyboard and pad presses look up their actions in the bindings, remember
 * which keys they fed, and go through count into held_, from which feed passes on only real
 * changes. Fingers gather in fingers_ until flushTouches hands them over as one list. The tilt in
 * pads also reads held_, so keys routed earlier in the frame already count in it.
 */
#include "frontend/InputRouter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace frontend {

namespace {

bool isHeld(const PadButtons& held, int b) { return held.test(std::size_t(b)); }

constexpr float kDeadZone = 0.18f;
// Past this the stick is a direction press; it presses again once it has come back under kRearm.
constexpr float kStickPress = 0.6f, kStickRearm = 0.3f;

}  // namespace

bool InputRouter::down(const std::string& name) const {
    auto it = held_.find(name);
    return it != held_.end() && (it->second.direct || it->second.keyboard > 0 || it->second.pad > 0);
}

void InputRouter::feed(const std::string& name) {
    // A name seen for the first time starts as released. The input is told only when the combined
    // state flips: with a key held by both keyboard and pad, letting go of one changes nothing.
    Held& h = held_[name];
    const bool now = h.direct || h.keyboard > 0 || h.pad > 0;
    if (now != h.fed) {
        h.fed = now;
        input_.setKey(name, now);
    }
}

void InputRouter::hold(const std::string& name, Source source, bool down) {
    Held& h = held_[name];
    // One bit per source, so holding twice needs only one release, unlike the counts. With
    // Keyboard and Focus both set (5), dropping Keyboard leaves 4 and the key stays down.
    h.direct = down ? std::uint8_t(h.direct | source) : std::uint8_t(h.direct & ~source);
    feed(name);
}

bool InputRouter::holds(const std::string& name, Source source) const {
    auto it = held_.find(name);
    if (it == held_.end()) return false;
    const Held& h = it->second;
    return (h.direct & source) || (source == Keyboard && h.keyboard > 0) || (source == Pad && h.pad > 0);
}

void InputRouter::count(const std::string& name, Source source, int by) {
    Held& h = held_[name];
    int& n = source == Pad ? h.pad : h.keyboard;
    // The floor at zero keeps a surplus release from cancelling a later press.
    n = std::max(0, n + by);
    feed(name);
}

void InputRouter::key(const std::string& name, bool isDown, bool blocked) {
    if (!isDown) {
        auto it = keysDown_.find(name);
        if (it == keysDown_.end()) return;
        // The release uses the list stored at the press, not the bindings, which may have changed
        // since; looking them up again could leave the old key stuck down.
        const std::vector<std::string> fed = std::move(it->second);
        keysDown_.erase(it);
        for (const std::string& k : fed) count(k, Keyboard, -1);
        return;
    }
    if (keysDown_.contains(name)) return;
    std::vector<std::string> fed;
    if (bindings_.waiting()) {
        fed.push_back(name);  // the controls screen reads the key itself
    } else {
        const std::vector<int> actions = bindings_.actionsOfKey(name);
        for (int a : actions) {
            const vt::InputAction& action = bindings_.actions()[std::size_t(a)];
            // Two actions sharing a key add it once, so one press is one hold. An action with an
            // empty key can still give a focus press below, and `blocked` stops only that, not the
            // held keys.
            if (!action.key.empty() && std::find(fed.begin(), fed.end(), action.key) == fed.end()) fed.push_back(action.key);
            if (action.nav && !blocked) input_.pressNavigation(*action.nav);
        }
        if (actions.empty() && !bindings_.spokenFor(name)) fed.push_back(name);
    }
    for (const std::string& k : fed) count(k, Keyboard, +1);
    // Stored even when the list is empty, because the entry is what marks later repeats; without
    // it a key bound only to a focus direction would press again on each one.
    keysDown_[name] = std::move(fed);
}

void InputRouter::touch(std::int64_t finger, vt::Vec2 p, vt::Touch::Phase phase) {
    auto it = fingers_.find(finger);
    if (phase == vt::Touch::Phase::Began) {
        fingers_[finger] = {nextTouchId_++, p, phase};
    } else if (it != fingers_.end()) {
        it->second.position = p;
        // A move in the same frame as the down leaves the phase at Began, so the input still sees
        // the touch start. An up replaces either phase.
        if (phase == vt::Touch::Phase::Ended) it->second.phase = phase;
        else if (it->second.phase != vt::Touch::Phase::Began) it->second.phase = vt::Touch::Phase::Moved;
    }
    touchesChanged_ = true;
}

void InputRouter::flushTouches() {
    if (!touchesChanged_) return;
    std::vector<vt::Touch> list;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        vt::Touch t;
        t.id = it->second.id;
        t.position = it->second.position;
        t.phase = it->second.phase;
        list.push_back(t);
        // A lifted finger is listed once with its Ended phase and then forgotten. The others
        // become Stationary, which is what they report if only another finger changes before the
        // next flush.
        if (it->second.phase == vt::Touch::Phase::Ended) {
            it = fingers_.erase(it);
        } else {
            it->second.phase = vt::Touch::Phase::Stationary;
            ++it;
        }
    }
    input_.setTouches(std::move(list));
    touchesChanged_ = false;
}

void InputRouter::pads(const PadButtons& held, float steer, float drive) {
    for (int b = 0; b < vt::kPadButtonSlots; ++b) {
        const bool now = isHeld(held, b), was = isHeld(padHeld_, b);
        if (now && !was) {
            if (bindings_.waiting()) {
                bindings_.offerPad(b);
                // The button feeds no keys, but padHeld_ below still records it, so it does not
                // count as a new press next frame, and its release finds an empty list.
                continue;
            }
            // Several buttons may share a key (X and RB): the key is held while any of them is.
            std::vector<std::string>& fed = padFed_[std::size_t(b)];
            for (int a : bindings_.actionsOfPad(b)) {
                const vt::InputAction& action = bindings_.actions()[std::size_t(a)];
                if (!action.key.empty() && std::find(fed.begin(), fed.end(), action.key) == fed.end())
                    fed.push_back(action.key);
            }
            for (const std::string& k : fed) count(k, Pad, +1);
        } else if (!now && was) {
            // Emptying the list matters as much as the release: the next press appends to it and
            // would otherwise count the old keys again.
            for (const std::string& k : std::exchange(padFed_[std::size_t(b)], {})) count(k, Pad, -1);
        }
    }
    padHeld_ = held;

    if (steer != 0 || drive != 0 || padAxesSet_) {
        input_.setAxisRaw("Horizontal", steer);
        input_.setAxisRaw("Vertical", drive);
        padAxesSet_ = steer != 0 || drive != 0;
    }
    // Where there is no motion sensor, the stick, else the arrow keys, stand for tilting the phone.
    float tilt = steer;
    if (tilt == 0) {
        auto h = [&](const char* k) { return down(k) ? 1.0f : 0.0f; };
        // Opposite keys cancel to 0, and Right with D adds up to 2, which the clamp brings back to
        // 1.
        tilt = std::clamp(h("Right") + h("D") - h("Left") - h("A"), -1.0f, 1.0f);
    }
    // The vector has length 1 for a tilt within -1 to 1: 0.6 gives (0.6, 0, -0.8), and no tilt
    // gives (0, 0, -1). The max keeps the square root off negative numbers.
    input_.setTilt({tilt, 0, -std::sqrt(std::max(0.0f, 1 - tilt * tilt))});
}

void InputRouter::releasePadKeys() {
    for (auto& fed : padFed_)
        for (const std::string& k : std::exchange(fed, {})) count(k, Pad, -1);
    // With the record cleared, a button found held in the next pads call counts as newly pressed.
    padHeld_.reset();
}

unsigned InputRouter::navigationOf(const PadButtons& held) const {
    unsigned bits = 0;
    if (bindings_.waiting()) return bits;
    for (int b = 0; b < vt::kPadButtonSlots; ++b) {
        if (!isHeld(held, b)) continue;
        for (int a : bindings_.actionsOfPad(b))
            if (const auto& nav = bindings_.actions()[std::size_t(a)].nav) bits |= bit(*nav);
    }
    return bits;
}

void InputRouter::holdNavigation(unsigned held, bool blocked) {
    for (vt::NavPress p : {vt::NavPress::Up, vt::NavPress::Down, vt::NavPress::Left, vt::NavPress::Right,
                           vt::NavPress::Submit, vt::NavPress::Cancel})
        if ((held & bit(p)) && !(padNavHeld_ & bit(p)) && !blocked && !bindings_.waiting()) input_.pressNavigation(p);
    // Recorded even when nothing was pressed, so a direction held while an overlay closes does not
    // fire until it is let go and pressed again.
    padNavHeld_ = held;
}

unsigned InputRouter::stickNavigation(float x, float y) const {
    unsigned held = 0;
    auto stick = [&](float v, vt::NavPress p) {
        // For a stick alone, 0.65 presses, 0.4 afterwards still holds, 0.25 lets go, and 0.4 after
        // that does nothing.
        if (v > kStickPress || ((padNavHeld_ & bit(p)) && v > kStickRearm)) held |= bit(p);
    };
    stick(x, vt::NavPress::Right);
    stick(-x, vt::NavPress::Left);
    stick(y, vt::NavPress::Down);
    stick(-y, vt::NavPress::Up);
    return held;
}

float InputRouter::deadZone(float raw) {
    const float m = std::fabs(raw);
    if (!(m >= kDeadZone)) return 0;  // a NaN from a broken pad too
    // Rescaling starts from 0 at the zone's edge, so there is no jump there: 0.59 becomes 0.5 and
    // -0.59 becomes -0.5. Readings beyond 1 are capped.
    return std::copysign(std::min(1.0f, (m - kDeadZone) / (1 - kDeadZone)), raw);
}

}  // namespace frontend
