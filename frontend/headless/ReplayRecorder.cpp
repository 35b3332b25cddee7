#include "frontend/headless/ReplayRecorder.hpp"

#include <algorithm>
#include <charconv>

#include "frontend/headless/StateHash.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Numbers.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

namespace {

// The shortest text that reads back as the same double; floats go through double, exactly.
std::string num(double v) { return vt::numberText(v); }

const char* phaseName(vt::Touch::Phase p) {
    switch (p) {
        case vt::Touch::Phase::Began: return "began";
        case vt::Touch::Phase::Moved: return "moved";
        case vt::Touch::Phase::Stationary: return "stationary";
        case vt::Touch::Phase::Ended: return "ended";
    }
    return "ended";
}

// The table is indexed by the enum's numeric value, so its order must match the order of
// vt::NavPress; a value outside it reads as "cancel".
const char* navName(vt::NavPress p) {
    static const char* const kNames[] = {"up", "down", "left", "right", "submit", "cancel"};
    const int i = int(p);
    return i >= 0 && i < 6 ? kNames[i] : "cancel";
}

}  // namespace

ReplayRecorder::ReplayRecorder(vt::World& world, const Options& o) : world_(world) {
    header_.content = contentFingerprint();
    header_.seed = o.seed;
    header_.step = o.dt;
    header_.level = o.level;
    header_.vehicle = o.vehicle;
    header_.scene = o.scene;
    header_.today = std::int64_t(std::time(nullptr));
    // What the session made of --consent, so the replay shows and records the same.
    const auto yes = [](bool on) { return on ? "yes" : "no"; };
    // Given with analytics on and ads off is kept as "analytics=yes,ads=no". A default choice
    // counts as yes to both only in a headless run; everything else is kept as "ask".
    if (o.consent == ConsentFlag::Given)
        header_.consent = std::string("analytics=") + yes(o.consentAnalytics) + ",ads=" + yes(o.consentAds);
    else if (o.consent == ConsentFlag::Default && o.headless) header_.consent = "analytics=yes,ads=yes";
    else header_.consent = "ask";
    // Copied before the run can change them, so settings saved during play do not reach the
    // header.
    header_.settings = world.service<vt::Settings>().values();
    // Starts equal to the header's step, so a run that keeps that step writes no step line.
    step_ = o.dt;
    world.service<vt::Input>().setTap(this);
}

ReplayRecorder::~ReplayRecorder() {
    // The input holds a plain pointer to this recorder, so it must be cleared here or the next
    // feed would call a destroyed object. An absent input service is skipped.
    if (auto* input = world_.findService<vt::Input>()) input->setTap(nullptr);
}

void ReplayRecorder::line(const std::string& rest) {
    if (full_) return;
    // Stamped with frames, not seconds: a window's frame may take no time at all.
    const std::string text = std::to_string(world_.time().frameCount) + " " + rest + "\n";
    // Headroom for the header: the settings of a long career stay far below it.
    if (inputs_.size() + text.size() > std::size_t(Replay::kMaxBytes) - (1u << 20)) {
        // Set once and never cleared: the line that would cross the limit (64 MiB less 1 MiB) is
        // dropped, as is each one after it, and replay() then returns nothing rather than a
        // cut-off run.
        full_ = true;
        vt::Log::warning("replay: the run is too long to keep as a replay; recording stops here");
        return;
    }
    inputs_ += text;
}

void ReplayRecorder::beforeStep(double seconds) {
    // Past what a replay may hold, the reader would refuse it: stop here and say so once.
    played_ += seconds;
    if (!full_ && (played_ > Replay::kMaxSeconds || long(world_.time().frameCount) >= kMaxFrames)) {
        full_ = true;
        vt::Log::warning("replay: the run is too long to keep as a replay; recording stops here");
        return;
    }
    if (seconds != step_) {
        step_ = seconds;
        line("step " + num(seconds));
    }
}

void ReplayRecorder::watch(InputScript& script) {
    // The hook captures this recorder, so the script must not make presses after the recorder is
    // gone. An "@" marks a handler name; a target without it is a path.
    script.setPressHook([this](const ScriptCommand& c) {
        if (c.kind == ScriptCommand::Kind::PressHandler) line("press @" + c.target);
        else if (c.kind == ScriptCommand::Kind::PressPath) line("press " + c.target);
        else if (c.kind == ScriptCommand::Kind::AdClose) adClosed();
    });
}

void ReplayRecorder::adClosed() { line("ad close"); }

std::optional<Replay> ReplayRecorder::replay() const {
    if (full_) return std::nullopt;
    Replay r = header_;
    r.frames = long(world_.time().frameCount);
    // Hashes the world as it is at this call, so call it between frames for the hash to match the
    // frame count.
    r.hash = stateHash(world_);
    r.inputs = inputs_;
    return r;
}

void ReplayRecorder::key(std::string_view name, bool down) {
    // A name the line format cannot carry ("#" starts a comment), or one no keyboard has, is a key
    // no part of the game reads.
    if (!vt::isKeyName(name)) return;
    line("key " + std::string(down ? "down " : "up ") + std::string(name));
}

void ReplayRecorder::axisRaw(std::string_view axis, float value) {
    auto it = axes_.find(axis);
    // An axis not seen before is written even when its value is 0, because it has no entry to
    // compare with.
    if (it != axes_.end() && it->second == value) return;
    if (it == axes_.end()) axes_.emplace(std::string(axis), value);
    else it->second = value;
    line("axis " + std::string(axis) + " " + num(double(value)));
}

// Movements are not compared with the last one: two equal deltas are two separate moves, and
// dropping one would shorten the motion.
void ReplayRecorder::mouseDelta(float dx, float dy) { line("mouse " + num(double(dx)) + " " + num(double(dy))); }
void ReplayRecorder::scroll(float amount) { line("scroll " + num(double(amount))); }

void ReplayRecorder::pointer(vt::Vec2 p, bool down) {
    line("pointer " + num(double(p.x)) + " " + num(double(p.y)) + (down ? " down" : " up"));
}

void ReplayRecorder::pointerButton(int button, bool down) {
    line("button " + std::to_string(button) + (down ? " down" : " up"));
}

void ReplayRecorder::touches(const std::vector<vt::Touch>& list) {
    // One line carries the whole list, four words a touch: id, x, y, phase. An empty list still
    // writes "touches", which records that no finger is down.
    std::string text = "touches";
    for (const vt::Touch& t : list)
        text += " " + std::to_string(t.id) + " " + num(double(t.position.x)) + " " + num(double(t.position.y)) + " " +
                phaseName(t.phase);
    line(text);
}

void ReplayRecorder::tilt(vt::Vec3 a) {
    if (tilt_ && tilt_->x == a.x && tilt_->y == a.y && tilt_->z == a.z) return;
    tilt_ = a;
    line("tilt " + num(double(a.x)) + " " + num(double(a.y)) + " " + num(double(a.z)));
}

void ReplayRecorder::screenSize(int w, int h) {
    // Clamped before the comparison, so a size of 0 by 0 followed by 1 by 1 is one line.
    w = std::clamp(w, 1, 65536);  // as the input keeps it
    h = std::clamp(h, 1, 65536);
    if (screen_ && screen_->first == w && screen_->second == h) return;
    screen_ = {w, h};
    line("screen " + std::to_string(w) + " " + std::to_string(h));
}

void ReplayRecorder::navigation(vt::NavPress press) { line(std::string("nav ") + navName(press)); }

}  // namespace frontend
