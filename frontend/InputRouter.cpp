#include "frontend/InputRouter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {

namespace {

struct PadKey {
    PadButton button;
    const char* key;
};
constexpr PadKey kPadKeys[] = {
    {PadButton::A, "Return"},      {PadButton::B, "Space"},      {PadButton::X, "Left Shift"},
    {PadButton::RightShoulder, "Left Shift"}, {PadButton::Y, "C"}, {PadButton::Start, "Escape"},
    {PadButton::Back, "Escape"},   {PadButton::Up, "Up"},        {PadButton::Down, "Down"},
    {PadButton::Left, "Left"},     {PadButton::Right, "Right"},
};

struct PadNav {
    PadButton button;
    vt::NavPress press;
};
constexpr PadNav kPadNav[] = {
    {PadButton::Up, vt::NavPress::Up},       {PadButton::Down, vt::NavPress::Down},
    {PadButton::Left, vt::NavPress::Left},   {PadButton::Right, vt::NavPress::Right},
    {PadButton::A, vt::NavPress::Submit},    {PadButton::B, vt::NavPress::Cancel},
    {PadButton::Start, vt::NavPress::Cancel}, {PadButton::Back, vt::NavPress::Cancel},
};

bool isHeld(const PadButtons& held, PadButton b) { return held.test(std::size_t(b)); }

constexpr float kDeadZone = 0.18f;
// Past this the stick is a direction press; it presses again once it has come back under kRearm.
constexpr float kStickPress = 0.6f, kStickRearm = 0.3f;

}  // namespace

void InputRouter::hold(const std::string& name, Source source, bool down) {
    std::uint8_t& mask = held_[name];
    const bool before = mask != 0;
    mask = down ? std::uint8_t(mask | source) : std::uint8_t(mask & ~source);
    if (before != (mask != 0)) input_.setKey(name, mask != 0);
}

bool InputRouter::holds(const std::string& name, Source source) const {
    auto it = held_.find(name);
    return it != held_.end() && (it->second & source);
}

void InputRouter::touch(std::int64_t finger, vt::Vec2 p, vt::Touch::Phase phase) {
    auto it = fingers_.find(finger);
    if (phase == vt::Touch::Phase::Began) {
        fingers_[finger] = {nextTouchId_++, p, phase};
    } else if (it != fingers_.end()) {
        it->second.position = p;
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
    // Several buttons may share a key (X and RB): the key is held while any of them is.
    std::map<std::string, bool> keys;
    for (const PadKey& k : kPadKeys) keys[k.key] = keys[k.key] || isHeld(held, k.button);
    for (auto& [name, down] : keys) hold(name, Pad, down);

    if (steer != 0 || drive != 0 || padAxesSet_) {
        input_.setAxisRaw("Horizontal", steer);
        input_.setAxisRaw("Vertical", drive);
        padAxesSet_ = steer != 0 || drive != 0;
    }
    // Where there is no motion sensor, the stick, else the arrow keys, stand for tilting the phone.
    float tilt = steer;
    if (tilt == 0) {
        auto h = [&](const char* k) {
            auto it = held_.find(k);
            return it != held_.end() && it->second ? 1.0f : 0.0f;
        };
        tilt = std::clamp(h("Right") + h("D") - h("Left") - h("A"), -1.0f, 1.0f);
    }
    input_.setTilt({tilt, 0, -std::sqrt(std::max(0.0f, 1 - tilt * tilt))});
}

void InputRouter::releasePadKeys() {
    for (const PadKey& k : kPadKeys) hold(k.key, Pad, false);
}

unsigned InputRouter::navigationOf(const PadButtons& held) {
    unsigned bits = 0;
    for (const PadNav& n : kPadNav)
        if (isHeld(held, n.button)) bits |= bit(n.press);
    return bits;
}

void InputRouter::holdNavigation(unsigned held, bool blocked) {
    for (vt::NavPress p : {vt::NavPress::Up, vt::NavPress::Down, vt::NavPress::Left, vt::NavPress::Right,
                           vt::NavPress::Submit, vt::NavPress::Cancel})
        if ((held & bit(p)) && !(padNavHeld_ & bit(p)) && !blocked) input_.pressNavigation(p);
    padNavHeld_ = held;
}

unsigned InputRouter::stickNavigation(float x, float y) const {
    unsigned held = 0;
    auto stick = [&](float v, vt::NavPress p) {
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
    return std::copysign(std::min(1.0f, (m - kDeadZone) / (1 - kDeadZone)), raw);
}

}  // namespace frontend
