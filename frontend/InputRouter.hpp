#pragma once
// What the window's and the page's input feeders share once each has read its own devices: a
// key held by several sources at once (down while any of them holds it), fingers followed from
// down to up as touches, the pads' buttons as the keys and focus presses that the game and the UI
// know, and the stick (else the arrow keys) standing for the phone's tilt. So the game cannot
// tell the window from the page.
#include <bitset>
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"

namespace frontend {

// A pad's buttons, numbered as in the standard layout of the browser's gamepad API.
enum class PadButton : std::uint8_t {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    RightShoulder = 5,
    Back = 8,
    Start = 9,
    Up = 12,
    Down = 13,
    Left = 14,
    Right = 15,
};
using PadButtons = std::bitset<16>;

class InputRouter {
public:
    enum Source : std::uint8_t { Keyboard = 1, Pad = 2, Focus = 4 };

    explicit InputRouter(vt::Input& input) : input_(input) {}

    void hold(const std::string& name, Source source, bool down);
    bool holds(const std::string& name, Source source) const;

    // A finger going down, moving or coming up, in pixels; a move or an up of a finger that was
    // never seen going down is passed over. The frame's touches reach the input at flushTouches.
    void touch(std::int64_t finger, vt::Vec2 pixels, vt::Touch::Phase phase);
    void flushTouches();

    // One frame of the pads: the buttons held on any of them, and the strongest steer and drive.
    void pads(const PadButtons& held, float steer, float drive);
    // Lets go of every key the pads hold (the last pad went away).
    void releasePadKeys();

    // The focus presses (one bit per vt::NavPress) that these buttons hold.
    static unsigned navigationOf(const PadButtons& held);
    static unsigned bit(vt::NavPress p) { return 1u << unsigned(p); }
    // Presses each focus direction that is held now and was not in the last frame, unless
    // `blocked` (an overlay covers the screen).
    void holdNavigation(unsigned held, bool blocked);
    unsigned navigationHeld() const { return padNavHeld_; }
    // A stick (y growing downwards, as both SDL and the browser give it) held past its line is a
    // direction press; held past the re-arm line it counts as still held, so a stick resting at
    // 0.5 presses once. Read before holdNavigation, which it feeds.
    unsigned stickNavigation(float x, float y) const;

    // A raw stick or trigger value with the pads' dead zone taken out, rescaled to -1..1.
    static float deadZone(float raw);

private:
    vt::Input& input_;
    std::map<std::string, std::uint8_t> held_;  // key name -> sources holding it
    struct Finger {
        int id;
        vt::Vec2 position;
        vt::Touch::Phase phase;
    };
    std::map<std::int64_t, Finger> fingers_;
    int nextTouchId_ = 0;
    bool touchesChanged_ = false;
    bool padAxesSet_ = false;  // the stick had the axes: a centred stick hands them back once
    unsigned padNavHeld_ = 0;
};

}  // namespace frontend
