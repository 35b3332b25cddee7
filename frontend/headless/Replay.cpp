/*
 * Turns a recorded run into text and back, and sets up and checks its playback. The text is a
 * header of keyed lines, the inputs in InputScript's form, and an end line that repeats the frame
 * count. loadReplay reads a file and parseReplay checks it whole; options then gives the values to
 * start the run with, beginReplay fixes the clock, and endedAsRecorded compares the final state
 * with the recorded hash. contentFingerprint ties a recording to the game files it was made with.
 */
#include "frontend/headless/Replay.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "frontend/ParseNumber.hpp"
#include "frontend/headless/StateHash.hpp"
#include "frontend/headless/detail/Fnv.hpp"
#include "frontend/headless/detail/Hex.hpp"
#include "game/Game.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Numbers.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/ContentFiles.hpp"
#include "platform/services/AppServices.hpp"

namespace frontend {

namespace {

constexpr const char* kMagic = "vortrel-replay";
constexpr const char* kInputsLine = "inputs";
constexpr const char* kEndWord = "end";

std::string exact(double v) { return vt::numberText(v); }


// Each value is wrapped in an object that names its type, as in {"volume":{"float":0.5}}, so that
// reading does not have to guess it from the number. Widening a float to double is exact, so
// settingsFrom gets the same float back.
nlohmann::json settingsJson(const vt::SettingMap& values) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) j[key] = {{"int", *i}};
        else if (const auto* f = std::get_if<float>(&value)) j[key] = {{"float", double(*f)}};
        else j[key] = {{"string", std::get<std::string>(value)}};
    }
    return j;
}

// With exceptions off, bad JSON becomes a discarded value, which is not an object and fails the
// first test. On false, out may already hold the entries before the bad one.
bool settingsFrom(const std::string& text, vt::SettingMap& out) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return false;
    for (const auto& [key, entry] : j.items()) {
        if (!entry.is_object() || entry.size() != 1) return false;
        // Through a named iterator: a binding to the items() proxy outlives what it points into.
        const auto first = entry.begin();
        const std::string type = first.key();
        const nlohmann::json& v = first.value();
        // The narrowed value must equal the wide one, which keeps out what does not fit 32 bits:
        // 2147483648 would wrap to -2147483648.
        if (type == "int" && v.is_number_integer() && v.get<std::int64_t>() == v.get<std::int32_t>())
            out[key] = v.get<std::int32_t>();
        else if (type == "float" && v.is_number() && std::isfinite(v.get<double>()))
            out[key] = float(v.get<double>());
        else if (type == "string" && v.is_string())
            out[key] = v.get<std::string>();
        else
            return false;
    }
    return true;
}

}  // namespace

std::string hexHash(std::uint64_t hash) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

Options Replay::options() const {
    Options o;
    o.headless = true;
    o.seed = seed;
    o.dt = step;
    o.level = level;
    o.vehicle = vehicle;
    o.scene = scene;
    o.frames = frames;
    if (!consent.empty()) {
        std::string ignored;
        Options given;
        // Read by the command line's own parser, so the text means the same in both places. Text
        // it refuses leaves the defaults, though parseReplay turns such a file away first.
        if (parseOptions({"--consent", consent}, given, ignored)) {
            o.consent = given.consent;
            o.consentAnalytics = given.consentAnalytics;
            o.consentAds = given.consentAds;
        }
    }
    return o;
}

std::string Replay::text() const {
    std::string t = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    t += "content " + content + "\n";
    t += "seed " + std::to_string(seed) + "\n";
    t += "step " + exact(step) + "\n";
    if (level) t += "level " + std::to_string(*level) + "\n";
    if (vehicle) t += "vehicle " + std::to_string(*vehicle) + "\n";
    if (!scene.empty()) t += "scene " + scene + "\n";
    t += "today " + std::to_string(today) + "\n";
    if (!consent.empty()) t += "consent " + consent + "\n";
    t += "frames " + std::to_string(frames) + "\n";
    t += "hash " + hexHash(hash) + "\n";
    // dump without an indent stays on one line and escapes line breaks inside strings, as a header
    // read line by line needs.
    t += "settings " + settingsJson(settings).dump() + "\n";
    t += std::string(kInputsLine) + "\n";
    // inputs has to be empty or end in a line break, or the end line would run on from the last
    // command. For 600 frames the file closes with "600 end".
    return t + inputs + std::to_string(frames) + " " + kEndWord + "\n";
}

const std::string& contentFingerprint() {
    // Worked out on the first call and kept for the life of the process, so files changed later do
    // not alter it.
    static const std::string fingerprint = [] {
        namespace fs = std::filesystem;
        const fs::path root = vt::ContentFiles::root();
        std::vector<std::string> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
        // Directory order is unspecified, so sorting is what gives the same files the same hash.
        // The names are relative to the root, so the place of installation does not matter.
        std::sort(files.begin(), files.end());
        Fnv f;
        std::vector<char> buf(1 << 16);
        for (const std::string& name : files) {
            f.bytes(name.data(), name.size() + 1);  // with its terminator, so names and bytes cannot run together
            std::ifstream in(root / name, std::ios::binary);
            // A short last block makes read report failure with gcount above 0, so its bytes still
            // go in; the next read gets 0 and ends the loop.
            while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0)
                f.bytes(buf.data(), std::size_t(in.gcount()));
        }
        return hexHash(f.h);
    }();
    return fingerprint;
}

// out is assigned only when every check has passed, but script is overwritten as soon as the
// inputs are parsed, so it is not to be used after false.
bool parseReplay(const std::string& text, const std::string& file, Replay& out, InputScript& script,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    ++lineNo;
    if (!std::getline(in, line) || line.rfind(std::string(kMagic) + " ", 0) != 0) {
        error = file + ": not a replay (it does not start with \"" + kMagic + "\")";
        return false;
    }
    const std::string format = line.substr(std::strlen(kMagic) + 1);
    if (format != std::to_string(Replay::kFormat))
        return fail("a replay of format \"" + format + "\"; this build plays format " + std::to_string(Replay::kFormat));
    Replay r;
    int framesLine = 0;
    // These are the slots passed to once. kNeeded below must list the keys in the same order, or a
    // missing line is reported under another's name.
    bool seen[6] = {};  // content, seed, step, today, frames, hash
    bool settingsSeen = false, inputs = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line == kInputsLine) {
            inputs = true;
            break;
        }
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        // Only the first space splits, so a value may hold spaces itself, as the settings' JSON
        // can.
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        auto once = [&](int slot) {
            if (seen[slot]) return fail("\"" + key + "\" given twice");
            return seen[slot] = true;
        };
        int n = 0;
        if (key == "content") {
            if (!once(0)) return false;
            r.content = value;
        } else if (key == "seed") {
            if (!once(1)) return false;
            if (!parseNumber(value, r.seed)) return fail("seed takes a whole number");
        } else if (key == "step") {
            if (!once(2)) return false;
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!parseNumber(value, r.step) || !(r.step >= kMinDt && r.step <= kMaxDt))
                return fail("step takes seconds from 0.0001 to 1");
        } else if (key == "level" || key == "vehicle") {
            const int last = (key == "level" ? game::kLevelCount : game::kVehicleCount) - 1;
            if (!parseNumber(value, n) || n < 0 || n > last)
                return fail(key + " takes a whole number from 0 to " + std::to_string(last));
            (key == "level" ? r.level : r.vehicle) = n;
        } else if (key == "scene") {
            if (value.empty()) return fail("scene takes a name");
            r.scene = value;
        } else if (key == "consent") {
            Options given;
            std::string ignored;
            if (!parseOptions({"--consent", value}, given, ignored)) return fail("consent takes what --consent takes");
            r.consent = value;
        } else if (key == "today") {
            if (!once(3)) return false;
            if (!parseNumber(value, r.today)) return fail("today takes seconds since 1970");
        } else if (key == "frames") {
            if (!once(4)) return false;
            // Remembered for the play-time check at the end, when lineNo has moved on.
            framesLine = lineNo;
            if (!parseNumber(value, r.frames) || r.frames < 1 || r.frames > kMaxFrames)
                return fail("frames takes a whole number from 1 to 100000000");
        } else if (key == "hash") {
            if (!once(5)) return false;
            if (!parseHex(value, r.hash)) return fail("hash takes up to 16 hex digits");
        } else if (key == "settings") {
            if (settingsSeen) return fail("\"settings\" given twice");
            settingsSeen = true;
            if (!settingsFrom(value, r.settings)) return fail("settings take a JSON object of typed values");
        } else {
            return fail("unknown header line \"" + key + "\"");
        }
    }
    static const char* const kNeeded[] = {"content", "seed", "step", "today", "frames", "hash"};
    for (int i = 0; i < 6; ++i)
        if (!seen[i]) return fail(std::string("the header has no \"") + kNeeded[i] + "\" line");
    if (!inputs) return fail("the header is not followed by an \"inputs\" line: the file is cut short");
    if (r.content != contentFingerprint())
        return fail("recorded with other game content (" + r.content + ", this build " + contentFingerprint() +
                    "): an older or newer build, it would not play the same run, so it is not played");
    // Blank lines keep the line numbers of the script's errors those of the file.
    const std::size_t headerLines = std::size_t(lineNo);
    std::string rest(headerLines, '\n');
    rest.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The end line is the last line, and only there; the script parser never sees it.
    std::size_t endTo = rest.size();
    while (endTo > headerLines && (rest[endTo - 1] == '\n' || rest[endTo - 1] == '\r')) --endTo;
    // The padding holds at least one line break, so rfind finds one. With nothing after the
    // header, endLine is empty and fails below.
    const std::size_t endFrom = endTo > headerLines ? rest.rfind('\n', endTo - 1) + 1 : endTo;
    const std::string endLine = rest.substr(endFrom, endTo - endFrom);
    lineNo = int(std::count(rest.begin(), rest.begin() + std::ptrdiff_t(endFrom), '\n')) + 1;
    const std::string endWord = std::string(" ") + kEndWord;
    // The size test must come first, as the subtraction after it would wrap on a shorter line.
    if (endLine.size() <= endWord.size() || endLine.compare(endLine.size() - endWord.size(), endWord.size(), endWord) != 0)
        return fail("the inputs have no \"end\" line: the file is cut short");
    // Tells an altered file from a cut one: with 600 frames in the header, "599 end" passes the
    // test above and fails here.
    if (endLine != std::to_string(r.frames) + endWord)
        return fail("the inputs end at \"" + endLine + "\" but the header says " + std::to_string(r.frames) +
                    " frames: the header or the inputs were changed");
    rest.erase(endFrom);
    std::vector<std::string> errors;
    script = InputScript::parse(rest, file, errors);
    if (!errors.empty()) {
        error = errors.front();
        if (errors.size() > 1) error += " (and " + std::to_string(errors.size() - 1) + " more bad lines)";
        return false;
    }
    // Inputs after the last frame would never be played: the file is not what was recorded. The
    // frames at their steps are the run's game time, which no recorded run exceeds.
    double seconds = 0, step = r.step;
    double from = 0;
    for (const ScriptCommand& c : script.commands()) {
        // Command times in a replay are frame numbers, not seconds, so they compare with frames
        // directly. One at exactly the last frame passes.
        if (c.time > double(r.frames)) {
            lineNo = c.line;
            return fail("an input at frame " + exact(c.time) + ", after the last frame (" + std::to_string(r.frames) + ")");
        }
        if (c.kind != ScriptCommand::Kind::Step) continue;
        // Closes the stretch of frames run at the old step. For 600 frames at 0.02 with a step of
        // 0.01 from frame 300, this adds 6 s and the sum after the loop 3 s, 9 s in all. It counts
        // on the commands being in time order.
        seconds += (c.time - from) * step;
        from = c.time;
        step = c.step;
    }
    seconds += (double(r.frames) - from) * step;
    if (seconds > Replay::kMaxSeconds) {
        lineNo = framesLine;
        return fail(std::to_string(r.frames) + " frames make " + exact(std::round(seconds)) +
                    " s of play, more than a replay holds (" + exact(Replay::kMaxSeconds) + " s)");
    }
    r.inputs = rest.substr(headerLines);
    out = std::move(r);
    return true;
}

bool loadReplay(const std::string& path, Replay& out, InputScript& script, std::string& error) {
    std::string text, why;
    if (!InputScript::readFile(path, Replay::kMaxBytes, text, why)) {
        error = path + ": cannot be read: " + why;
        return false;
    }
    return parseReplay(text, path, out, script, error);
}

// The clock stands at the recorded time instead of advancing. today is captured by value, so the
// clock does not need replay to stay alive.
void beginReplay(vt::World& world, const Replay& replay) {
    const std::time_t today = std::time_t(replay.today);
    world.service<vt::AppServices>().setClock([today] { return today; });
}

// Meant for right after the last frame, as one more step changes the frame count. A run that stops
// a frame short fails on the count even if its state hash matches.
bool endedAsRecorded(const vt::World& world, const Replay& replay, const std::string& file) {
    const std::uint64_t now = stateHash(world);
    if (long(world.time().frameCount) == replay.frames && now == replay.hash) return true;
    vt::Log::error(file + ": the replay did not end as recorded (state " + hexHash(now) + " after frame " +
                   std::to_string(world.time().frameCount) + ", recorded " + hexHash(replay.hash) + " after frame " +
                   std::to_string(replay.frames) + "): the file was changed, or this build plays the run differently");
    return false;
}

}  // namespace frontend
