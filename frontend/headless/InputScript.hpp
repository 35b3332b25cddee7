#pragma once
// A recorded input file: one command a line, at unscaled seconds since the start.
//   12.5 press @TruckGamePlay.PausedClick   the first active, interactable button bound to it
//   12.5 press /Canvas/PausePanel/Resume    a button by object path
//   3 key down Up                           SDL key names, spaces allowed ("Left Shift")
//   3 axis Horizontal -1                    an axis' raw value
//   4 nav down                              a focus press: up, down, left, right, submit, cancel
//   5 window hide                           the window: hide, minimise or show (a run with one)
// '#' starts a comment. Times are finite seconds from 0; axis values finite numbers.
#include <functional>
#include <string>
#include <vector>

namespace vt {
class World;
}

namespace frontend {

struct ScriptCommand {
    enum class Kind { PressHandler, PressPath, KeyDown, KeyUp, Axis, Navigate, Window } kind = Kind::KeyDown;
    double time = 0;
    std::string target;  // handler "Type.Method", path, key, axis name or window command
    float value = 0;  // an axis value; for Navigate, the vt::NavPress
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

    // Applies every command due by `unscaledNow` to the world's input and UI.
    void apply(vt::World& world, double unscaledNow);
    // Where window lines go; without one they are one log line each.
    void setWindowHandler(std::function<void(const std::string&)> handler) { window_ = std::move(handler); }
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::function<void(const std::string&)> window_;
};

}  // namespace frontend
