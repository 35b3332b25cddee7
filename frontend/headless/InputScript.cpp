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

namespace frontend {

namespace {
std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}
}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& fileName,
                               std::vector<std::string>& errors) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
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
        std::getline(words, rest);
        rest = trim(rest);
        if (verb == "press") {
            if (rest.size() > 1 && rest[0] == '@' && rest.find('.') != std::string::npos) {
                c.kind = ScriptCommand::Kind::PressHandler;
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
            c.kind = dir == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            c.target = key;
        } else if (verb == "axis") {
            auto space = rest.rfind(' ');
            double v = 0;
            if (space == std::string::npos || !parseNumber(trim(rest.substr(space + 1)), v) || !std::isfinite(v)) {
                fail("axis takes a name and a value");
                continue;
            }
            c.kind = ScriptCommand::Kind::Axis;
            c.target = trim(rest.substr(0, space));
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
            c.value = float(found - std::begin(kNames));
        } else if (verb == "window") {
            if (rest != "hide" && rest != "minimise" && rest != "show") {
                fail("window takes hide, minimise or show");
                continue;
            }
            c.kind = ScriptCommand::Kind::Window;
            c.target = rest;
        } else {
            fail("unknown command \"" + verb + "\"");
            continue;
        }
        script.commands_.push_back(std::move(c));
    }
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return script;
}

bool InputScript::load(const std::string& path, InputScript& out, std::vector<std::string>& errors) {
    // Not blocking: a FIFO with no writer would hold the open, and the run, for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        errors.push_back(path + ": cannot be read: " + std::strerror(errno));
        return false;
    }
    struct stat st{};
    std::string why;
    if (::fstat(fd, &st) != 0) why = std::strerror(errno);
    else if (S_ISDIR(st.st_mode)) why = "a folder, not a script";
    else if (!S_ISREG(st.st_mode)) why = "not a regular file";
    else if (st.st_size > kMaxBytes) why = "larger than " + std::to_string(kMaxBytes >> 20) + " MB";
    std::string text;
    while (why.empty()) {
        char buf[65536];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) why = std::strerror(errno);
        if (n <= 0) break;
        text.append(buf, std::size_t(n));
        if (text.size() > std::size_t(kMaxBytes)) why = "larger than " + std::to_string(kMaxBytes >> 20) + " MB";
    }
    ::close(fd);
    if (!why.empty()) {
        errors.push_back(path + ": cannot be read: " + why);
        return false;
    }
    const std::size_t before = errors.size();
    out = parse(text, path, errors);
    return errors.size() == before;
}

void InputScript::apply(vt::World& world, double now) {
    auto& input = world.service<vt::Input>();
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::KeyDown: input.setKey(c.target, true); break;
            case ScriptCommand::Kind::KeyUp: input.setKey(c.target, false); break;
            case ScriptCommand::Kind::Axis: input.setAxisRaw(c.target, c.value); break;
            case ScriptCommand::Kind::Navigate: input.pressNavigation(vt::NavPress(int(c.value))); break;
            case ScriptCommand::Kind::PressHandler:
                if (!pressButtonBoundTo(world, c.target))
                    vt::Log::warning("input script line " + std::to_string(c.line) + ": no active, interactable button bound to " + c.target);
                break;
            case ScriptCommand::Kind::Window:
                if (window_) window_(c.target);
                else vt::Log::warning("input script line " + std::to_string(c.line) + ": no window in this run to " + c.target);
                break;
            case ScriptCommand::Kind::PressPath:
                if (!pressButtonAt(world, c.target))
                    vt::Log::warning("input script line " + std::to_string(c.line) + ": no active, interactable button at " + c.target);
                break;
        }
    }
}

}  // namespace frontend
