/*
 * Turns the text of an input script into commands in time order and plays them into a world's
 * input as they fall due. load gets the text through readFile and hands it to parse, which checks
 * each line on its own, passes the verbs it does not handle itself to parseMore, and gathers one
 * error for each bad line instead of stopping at the first. apply is then called before each world
 * step with a clock that must not run backwards, since next_ only moves forward through the sorted
 * commands. The unit of that clock is the caller's: runScene passes seconds, runReplay passes the
 * frame count.
 */
#include "frontend/headless/InputScript.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>

#include "frontend/ParseNumber.hpp"
#include "frontend/headless/ScriptPress.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/HouseAds.hpp"

namespace frontend {

namespace {
std::string trim(std::string s) {
    // The unsigned char matters: std::isspace is undefined for the negative values a plain char
    // can hold, as in UTF-8 names.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    // base() of the reverse iterator points just past the last non-space character, so the tail
    // goes and that character stays. A string of spaces is already empty here and nothing more is
    // erased.
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// The words of `rest` as finite numbers; false when any is not one or the count is off.
bool numbers(const std::vector<std::string>& words, std::size_t from, std::size_t count, std::vector<double>& out) {
    // The count must match exactly, so a surplus word is an error and is not silently dropped.
    if (words.size() != from + count) return false;
    out.clear();
    for (std::size_t i = from; i < words.size(); ++i) {
        double v = 0;
        if (!parseNumber(words[i], v) || !std::isfinite(v)) return false;
        out.push_back(v);
    }
    return true;
}

std::vector<std::string> split(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Leaves `down` alone when the word is neither, so the result must be checked before it is used.
bool upOrDown(const std::string& word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

// Unknown means nothing was reported yet and parse has to say so; Bad means the line already has
// its error, and a second one would be noise.
enum class Verb { Read, Bad, Unknown };

// The verbs a recorded run adds to hand-written scripts; Bad once its error is said.
template <class Fail>
Verb parseMore(const std::string& verb, const std::string& rest, ScriptCommand& c, Fail&& fail) {
    using Kind = ScriptCommand::Kind;
    const std::vector<std::string> w = split(rest);
    std::vector<double> n;
    auto bad = [&](const char* usage) {
        fail(usage);
        return Verb::Bad;
    };
    if (verb == "pointer") {
        // The size test has to come first: the short-circuit is what keeps w[0] to w[2] from being
        // read on a line with too few words.
        if (w.size() != 3 || !numbers({w[0], w[1]}, 0, 2, n) || !upOrDown(w[2], c.down))
            return bad("pointer takes x, y and down|up");
        c.kind = Kind::Pointer;
        c.v = {float(n[0]), float(n[1]), 0};
    } else if (verb == "button") {
        if (w.size() != 2 || (w[0] != "1" && w[0] != "2") || !upOrDown(w[1], c.down))
            return bad("button takes 1 (right) or 2 (middle) and down|up");
        c.kind = Kind::MouseButton;
        c.value = w[0] == "1" ? 1.0f : 2.0f;
    } else if (verb == "mouse" || verb == "scroll" || verb == "tilt") {
        // How many numbers each verb takes: mouse 2, scroll 1, tilt 3.
        const std::size_t count = verb == "mouse" ? 2 : verb == "scroll" ? 1 : 3;
        if (!numbers(w, 0, count, n))
            return bad(verb == "mouse" ? "mouse takes dx and dy" : verb == "scroll" ? "scroll takes an amount" : "tilt takes x, y and z");
        c.kind = verb == "mouse" ? Kind::MouseDelta : verb == "scroll" ? Kind::Scroll : Kind::Tilt;
        // Numbers the verb does not take become 0 without reading past n: "mouse 3 -2" gives {3,
        // -2, 0}.
        c.v = {float(n[0]), count > 1 ? float(n[1]) : 0.0f, count > 2 ? float(n[2]) : 0.0f};
        // apply reads scroll from value, and mouse and tilt from v.
        c.value = float(n[0]);
    } else if (verb == "screen") {
        if (!numbers(w, 0, 2, n) || n[0] < 1 || n[1] < 1 || n[0] > 65536 || n[1] > 65536)
            return bad("screen takes a width and a height in pixels, 1 to 65536");
        c.kind = Kind::Screen;
        // Through int, so a fraction is cut off: 1280.7 becomes 1280. The range check above keeps
        // the conversion defined, and floats hold whole numbers of this size exactly.
        c.v = {float(int(n[0])), float(int(n[1])), 0};
    } else if (verb == "touches") {
        static const char* const kPhases[] = {"began", "moved", "stationary", "ended"};
        // Four words for each touch, so i + 3 below stays in range. No words at all passes too and
        // gives an empty list, which is how a script says that no finger is down.
        if (w.size() % 4 != 0 || w.size() > 4 * 64) return bad("touches takes id, x, y and phase for each touch, at most 64");
        for (std::size_t i = 0; i < w.size(); i += 4) {
            int id = 0;
            const auto* phase = std::find(std::begin(kPhases), std::end(kPhases), w[i + 3]);
            if (!parseNumber(w[i], id) || !numbers({w[i + 1], w[i + 2]}, 0, 2, n) || phase == std::end(kPhases))
                return bad("touches takes id, x, y and began|moved|stationary|ended for each touch");
            vt::Touch t;
            t.id = id;
            t.position = {float(n[0]), float(n[1])};
            // The position in kPhases becomes the enum value ("moved" is 1), so the names must
            // stay in the order of vt::Touch::Phase.
            t.phase = vt::Touch::Phase(phase - std::begin(kPhases));
            c.touches.push_back(t);
        }
        c.kind = Kind::Touches;
    } else if (verb == "step") {
        // A window's frame can take a second or more (a scene's load); the world caps what it simulates.
        if (!numbers(w, 0, 1, n) || n[0] < 0 || n[0] > 3600) return bad("step takes seconds from 0 to 3600");
        c.kind = Kind::Step;
        c.step = n[0];
    } else if (verb == "ad") {
        if (w.size() != 1 || w[0] != "close") return bad("ad takes close");
        c.kind = Kind::AdClose;
    } else {
        return Verb::Unknown;
    }
    return Verb::Read;
}
}  // namespace

// A bad line is reported and skipped while the good ones are kept, so the script returned is only
// the whole of the text when no error was added.
InputScript InputScript::parse(const std::string& text, const std::string& fileName,
                               std::vector<std::string>& errors) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count as well, so the number in an error is the one an editor
        // shows.
        ++lineNo;
        // A # starts a comment anywhere in the line, so no name or path in a script can contain
        // one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::string line = trim(raw);
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            errors.push_back(fileName + ":" + std::to_string(lineNo) + ": " + why);
        };
        std::istringstream words(line);
        std::string timeText, verb;
        words >> timeText >> verb;
        ScriptCommand c;
        c.line = lineNo;
        // NaN would never come due and hold back every later line.
        if (!parseNumber(timeText, c.time) || !std::isfinite(c.time) || c.time < 0) {
            fail("expected a time in seconds, got \"" + timeText + "\"");
            continue;
        }
        std::string rest;
        // The rest is taken as one string, not as words, so that names with spaces inside, such as
        // "Left Shift" or an object path, survive.
        std::getline(words, rest);
        rest = trim(rest);
        if (verb == "press") {
            if (rest.size() > 1 && rest[0] == '@' && rest.find('.') != std::string::npos) {
                c.kind = ScriptCommand::Kind::PressHandler;
                // The @ only marks the form and is dropped; a path keeps its leading slash.
                c.target = rest.substr(1);
            } else if (!rest.empty() && rest[0] == '/') {
                c.kind = ScriptCommand::Kind::PressPath;
                c.target = rest;
            } else {
                fail("press takes @Type.Method or /Object/Path");
                continue;
            }
        } else if (verb == "key") {
            std::istringstream kw(rest);
            std::string dir;
            kw >> dir;
            std::string key;
            std::getline(kw, key);
            key = trim(key);
            if ((dir != "down" && dir != "up") || key.empty()) {
                fail("key takes down|up and a key name");
                continue;
            }
            // A misspelt key would be pressed and read by nothing: the run would not be the one meant.
            if (!vt::isKeyName(key)) {
                fail("unknown key \"" + key + "\" (keys go by SDL's names: Up, Left Shift, Space, A, F5)");
                continue;
            }
            c.kind = dir == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            c.target = key;
        } else if (verb == "axis") {
            // Split at the last space, as the value is the last word: "Horizontal -0.5" gives the
            // name "Horizontal" and -0.5.
            auto space = rest.rfind(' ');
            double v = 0;
            if (space == std::string::npos || !parseNumber(trim(rest.substr(space + 1)), v) || !std::isfinite(v)) {
                fail("axis takes a name and a value");
                continue;
            }
            c.target = trim(rest.substr(0, space));
            if (!vt::isAxisName(c.target)) {
                fail("unknown axis \"" + c.target + "\" (Horizontal or Vertical)");
                continue;
            }
            // A stick's travel: past it the vehicle would steer or pedal harder than any pad can.
            if (!(v >= -1 && v <= 1)) {
                fail("axis takes a value from -1 to 1");
                continue;
            }
            c.kind = ScriptCommand::Kind::Axis;
            c.value = float(v);
        } else if (verb == "nav") {
            static const char* const kNames[] = {"up", "down", "left", "right", "submit", "cancel"};
            const auto* found = std::find(std::begin(kNames), std::end(kNames), rest);
            if (found == std::end(kNames)) {
                fail("nav takes up, down, left, right, submit or cancel");
                continue;
            }
            c.kind = ScriptCommand::Kind::Navigate;
            c.target = rest;
            // The index travels as the value ("submit" is 4) and apply casts it to vt::NavPress,
            // so kNames must keep that enum's order.
            c.value = float(found - std::begin(kNames));
        } else if (verb == "window") {
            if (rest != "hide" && rest != "minimise" && rest != "show") {
                fail("window takes hide, minimise or show");
                continue;
            }
            c.kind = ScriptCommand::Kind::Window;
            c.target = rest;
        } else if (const Verb more = parseMore(verb, rest, c, fail); more == Verb::Bad) {
            continue;
        } else if (more == Verb::Unknown) {
            fail("unknown command \"" + verb + "\"");
            continue;
        }
        script.commands_.push_back(std::move(c));
    }
    // Stable, so commands with the same time run in the order they were written: a key down and
    // its up at one time must not swap.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}

// Reads a whole regular file of at most maxBytes. On false, `why` holds the reason and `text` may
// hold a part of the file.
bool InputScript::readFile(const std::string& path, long maxBytes, std::string& text, std::string& why) {
    // Not blocking: a FIFO with no writer would hold the open, and the run, for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st{};
    // From here an empty `why` means that all is well: it lets the read loop run and is the result
    // at the end.
    why.clear();
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) why = "a folder, not a file";
    else if (!S_ISREG(st.st_mode)) why = "not a regular file";
    else if (st.st_size > maxBytes) why = "larger than " + std::to_string(maxBytes >> 20) + " MB";
    text.clear();
    while (why.empty()) {
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n <= 0) break;
        text.append(buf, std::size_t(n));
        // Checked again while reading, because the size from fstat is only what it was before the
        // first read and the file can grow.
        if (text.size() > std::size_t(maxBytes)) why = "larger than " + std::to_string(maxBytes >> 20) + " MB";
    }
    ::close(fd);
    return why.empty();
}

bool InputScript::load(const std::string& path, InputScript& out, std::vector<std::string>& errors) {
    std::string text, why;
    if (!readFile(path, kMaxBytes, text, why)) {
        if (why == "a folder, not a file") why = "a folder, not a script";
        errors.push_back(path + ": cannot be read: " + why);
        return false;
    }
    const std::size_t before = errors.size();
    // `out` is replaced even when lines were bad, so the caller must go by the result.
    out = parse(text, path, errors);
    // Compared with the count before, since the caller's list may already hold other errors.
    return errors.size() == before;
}

void InputScript::apply(vt::World& world, double now) {
    auto& input = world.service<vt::Input>();
    // The small margin absorbs rounding in a clock summed from frame steps: ten steps of 0.1 make
    // 0.9999999999999999, and a command at 1 would otherwise come a frame late. Everything due
    // runs in this one call.
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        // Moved on before the command runs, so each is played once; a press that finds no button
        // is warned about and not retried.
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::KeyDown: input.setKey(c.target, true); break;
            case ScriptCommand::Kind::KeyUp: input.setKey(c.target, false); break;
            case ScriptCommand::Kind::Axis: input.setAxisRaw(c.target, c.value); break;
            case ScriptCommand::Kind::Navigate: input.pressNavigation(vt::NavPress(int(c.value))); break;
            case ScriptCommand::Kind::Pointer: input.setPointer({c.v.x, c.v.y}, c.down); break;
            case ScriptCommand::Kind::MouseButton: input.setPointerButton(int(c.value), c.down); break;
            case ScriptCommand::Kind::MouseDelta: input.addMouseDelta(c.v.x, c.v.y); break;
            case ScriptCommand::Kind::Scroll: input.addScroll(c.value); break;
            case ScriptCommand::Kind::Tilt: input.setTilt(c.v); break;
            case ScriptCommand::Kind::Screen: input.setScreenSize(int(c.v.x), int(c.v.y)); break;
            case ScriptCommand::Kind::Touches: input.setTouches(c.touches); break;
            // Sends nothing to the input: runReplay asks the script for the step length right
            // after apply.
            case ScriptCommand::Kind::Step: step_ = c.step; break;
            case ScriptCommand::Kind::AdClose:
                // The hook is called before the ad is dismissed, and also when there is no ad
                // service to dismiss it.
                if (hook_) hook_(c);
                if (auto* ads = world.findService<vt::AdsMediation>(); ads && ads->houseAds())
                    ads->houseAds()->dismissInterstitial();
                break;
            case ScriptCommand::Kind::PressHandler:
                // Before the press, so the hook meets the world as it was before the button's
                // handler changed it, and hears of presses that find no button.
                if (hook_) hook_(c);
                if (!pressButtonBoundTo(world, c.target))
                    vt::Log::warning("input script line " + std::to_string(c.line) + ": no active, interactable button bound to " + c.target);
                break;
            case ScriptCommand::Kind::Window:
                if (window_) window_(c.target);
                else vt::Log::warning("input script line " + std::to_string(c.line) + ": no window in this run to " + c.target);
                break;
            case ScriptCommand::Kind::PressPath:
                if (hook_) hook_(c);
                if (!pressButtonAt(world, c.target))
                    vt::Log::warning("input script line " + std::to_string(c.line) + ": no active, interactable button at " + c.target);
                break;
        }
    }
}

}  // namespace frontend
