#pragma once
// A recorded input file: one command a line, at unscaled seconds since the start.
//   12.5 press @TruckGamePlay.PausedClick   the first active, interactable button bound to it
//   12.5 press /Canvas/PausePanel/Resume    a button by object path
//   3 key down Up                           SDL key names, spaces allowed ("Left Shift")
//   3 axis Horizontal -1                    an axis' raw value, -1 to 1 (Horizontal or Vertical)
//   4 nav down                              a focus press: up, down, left, right, submit, cancel
//   5 window hide                           the window: hide, minimise or show (a run with one)
//   5 pointer 640 360 down                  the primary pointer at screen pixels (origin bottom
//                                           left), held or not
//   5 button 1 down                         a secondary mouse button: 1 right, 2 middle
//   5 mouse 3 -2 | 5 scroll 1 | 5 tilt 0 0 -1 | 5 screen 1280 720
//   5 touches 0 100 200 began 1 50 60 moved the touch list: id, x, y and phase of each
//   5 step 0.0167                           the frame step from this frame on (replays)
//   5 ad close                              closes the full-screen ad, as its close button does
// '#' starts a comment. Times are finite seconds from 0; numbers finite.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.hpp"

namespace vt {
class World;
}

namespace frontend {

struct ScriptCommand {
    enum class Kind {
        PressHandler, PressPath, KeyDown, KeyUp, Axis, Navigate, Window,
        Pointer, MouseButton, MouseDelta, Scroll, Tilt, Screen, Touches, Step, AdClose
    } kind = Kind::KeyDown;
    double time = 0;
    std::string target;  // handler "Type.Method", path, key, axis name or window command
    float value = 0;  // an axis value, a scroll; for Navigate, the vt::NavPress; a mouse button
    vt::Vec3 v;       // a pointer or mouse delta (x, y), a tilt, a screen size (x, y)
    bool down = false;
    double step = 0;
    std::vector<vt::Touch> touches;
    int line = 0;
};

class InputScript {
public:
    static constexpr long kMaxBytes = 16L << 20;

    // Parses the text; every bad line is one error "file:line: message" and is skipped.
    static InputScript parse(const std::string& text, const std::string& fileName,
                             std::vector<std::string>& errors);
    // False with the errors when the file cannot be read (a folder, anything but a regular file,
    // over kMaxBytes) or any line is bad: a run must not start on half a script.
    static bool load(const std::string& path, InputScript& out, std::vector<std::string>& errors);

    // Reads a whole regular file of at most `maxBytes` without blocking on a FIFO; false with
    // the reason in `why`.
    static bool readFile(const std::string& path, long maxBytes, std::string& text, std::string& why);

    // Called with each button press the script makes, before it is made (a replay records them).
    void setPressHook(std::function<void(const ScriptCommand&)> hook) { hook_ = std::move(hook); }

    // Applies every command due by `unscaledNow` to the world's input and UI.
    void apply(vt::World& world, double unscaledNow);
    // Where window lines go; without one they are one log line each.
    void setWindowHandler(std::function<void(const std::string&)> handler) { window_ = std::move(handler); }
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // The frame step the script last set, else `otherwise`.
    double step(double otherwise) const { return step_.value_or(otherwise); }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::function<void(const std::string&)> window_;
    std::optional<double> step_;
    std::function<void(const ScriptCommand&)> hook_;
};

}  // namespace frontend
