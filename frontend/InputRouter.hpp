#pragma once
// What the window's and the page's input feeders share once each has read its own devices: the
// keys and pad buttons the player presses, through the player's bindings, as the keys and focus
// presses that the game and the UI know; a key held by several sources at once (down while any
// of them holds it); fingers followed from down to up as touches; and the stick (else the arrow
// keys) standing for the phone's tilt. So the game cannot tell the window from the page.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyBindings.hpp"

namespace frontend {

using vt::PadButton;
using PadButtons = std::bitset<vt::kPadButtonSlots>;

class InputRouter {
public:
    enum Source : std::uint8_t { Keyboard = 1, Pad = 2, Focus = 4 };

    InputRouter(vt::Input& input, vt::KeyBindings& bindings) : input_(input), bindings_(bindings) {}

    // A key of the keyboard, by SDL's name for it, going down or up (a repeat is passed over).
    // Down, it holds the key of every action bound to it and presses their focus directions
    // (unless `blocked`: an overlay covers the screen); a key no action holds goes in by its own
    // name, unless it is some action's own key or default, bound away. Up lets go of what the
    // down held. While the controls screen waits for a key, keys go in by their own names alone.
    void key(const std::string& name, bool down, bool blocked);
    // Holds a key by name for a source, apart from the bindings (the window's focus loss).
    void hold(const std::string& name, Source source, bool down);
    bool holds(const std::string& name, Source source) const;

    // A finger going down, moving or coming up, in pixels; a move or an up of a finger that was
    // never seen going down is passed over. The frame's touches reach the input at flushTouches.
    void touch(std::int64_t finger, vt::Vec2 pixels, vt::Touch::Phase phase);
    void flushTouches();

    // One frame of the pads: the buttons held on any of them, and the strongest steer and drive.
    // A button pressed holds the keys of the actions bound to it until it is let go.
    void pads(const PadButtons& held, float steer, float drive);
    // Lets go of every key the pads hold (the last pad went away).
    void releasePadKeys();

    // The focus presses (one bit per vt::NavPress) that these buttons hold through the bindings.
    unsigned navigationOf(const PadButtons& held) const;
    static unsigned bit(vt::NavPress p) { return 1u << unsigned(p); }
    // Presses each focus direction that is held now and was not in the last frame, unless
    // `blocked` (an overlay covers the screen) or the controls screen waits for a button.
    void holdNavigation(unsigned held, bool blocked);
    unsigned navigationHeld() const { return padNavHeld_; }
    // A stick (y growing downwards, as both SDL and the browser give it) held past its line is a
    // direction press; held past the re-arm line it counts as still held, so a stick resting at
    // 0.5 presses once. Read before holdNavigation, which it feeds.
    unsigned stickNavigation(float x, float y) const;

    // A raw stick or trigger value with the pads' dead zone taken out, rescaled to -1..1.
    static float deadZone(float raw);

private:
    // One more or one fewer hold of a key by the keyboard's or the pads' presses.
    void count(const std::string& name, Source source, int by);
    void feed(const std::string& name);
    bool down(const std::string& name) const;

    vt::Input& input_;
    vt::KeyBindings& bindings_;
    struct Held {
        std::uint8_t direct = 0;  // sources holding it by name
        int keyboard = 0, pad = 0;  // presses holding it through the bindings
        bool fed = false;           // as the input last heard
    };
    std::map<std::string, Held> held_;
    std::map<std::string, std::vector<std::string>> keysDown_;  // keyboard key -> the keys it holds
    std::array<std::vector<std::string>, vt::kPadButtonSlots> padFed_;
    PadButtons padHeld_;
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
