/*
 * Records the vehicle's pose through a level attempt, saves it with the run's replay when the
 * attempt is completed faster than the saved one, and moves a translucent copy along the saved
 * poses on a later attempt. afterStep drives it all: a fresh run loads the saved track, the start
 * of the clock opens a new one, driving steps add samples and place the ghost, and a completed run
 * goes to keep. GhostTrack::text and parseGhost are two halves of one file format and have to
 * change together.
 */
#include "frontend/headless/KeptRuns.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "frontend/ParseNumber.hpp"
#include "frontend/headless/InputScript.hpp"
#include "frontend/headless/Replay.hpp"
#include "frontend/headless/ReplayRecorder.hpp"
#include "frontend/headless/detail/Hex.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Numbers.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/settings/ReplaceFile.hpp"

namespace frontend {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGhostMagic = "vortrel-ghost";
constexpr const char* kFolder = "best";

// Levels count from 0 in the file names but from 1 in the log: level 0 is level00 on disk and
// "level 1" in a message. The clamp keeps the name within the buffer.
std::string levelName(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", std::clamp(level, 0, 999));
    return name;
}


// "key value", the key as given.
bool headerLine(std::istream& in, const char* key, std::string& value) {
    // The line is consumed even when the key does not match. The space is part of the match: for
    // the key "level", "level 3" gives "3", while "levels 3" and a bare "level" fail.
    std::string line;
    if (!std::getline(in, line)) return false;
    const std::string head = std::string(key) + " ";
    if (line.rfind(head, 0) != 0) return false;
    value = line.substr(head.size());
    return true;
}

bool parseSample(const std::string& line, GhostTrack::Sample& s) {
    std::istringstream words(line);
    std::string w[8];
    for (auto& x : w)
        if (!(words >> x)) return false;
    std::string extra;
    if (words >> extra) return false;
    float v[7];
    if (!parseNumber(w[0], s.t) || !std::isfinite(s.t)) return false;
    for (int i = 0; i < 7; ++i)
        if (!parseNumber(w[i + 1], v[i]) || !std::isfinite(v[i])) return false;
    s.position = {v[0], v[1], v[2]};
    s.rotation = vt::Quat{v[3], v[4], v[5], v[6]};
    // A rotation that is not one (all zeros, or huge) is a damaged line, not a pose.
    const float len = v[3] * v[3] + v[4] * v[4] + v[5] * v[5] + v[6] * v[6];
    // len is the squared length, so lengths from about 0.71 to 1.22 pass. The rotation is stored
    // as read, not normalised.
    return len > 0.5f && len < 1.5f;
}

}  // namespace

// parseGhost reads the header by position, so these lines must keep their order, and a sample's
// numbers the order parseSample takes them apart in.
std::string GhostTrack::text() const {
    std::string t = std::string(kGhostMagic) + " " + std::to_string(kFormat) + "\n";
    t += "content " + content + "\n";
    t += "level " + std::to_string(level) + "\n";
    t += "vehicle " + std::to_string(vehicle) + "\n";
    t += "seconds " + vt::numberText(seconds) + "\n";
    t += "replay " + hexHash(replayHash) + "\n";
    t += "samples " + std::to_string(samples.size()) + "\n";
    for (const Sample& s : samples) {
        t += vt::numberText(s.t);
        for (float v : {s.position.x, s.position.y, s.position.z, s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w})
            t += " " + vt::numberText(v);
        t += "\n";
    }
    return t + "end\n";
}

// Needs the samples in time order. A time before the first sample gets the first pose; an empty
// track or a time past the last sample gives false and leaves both outputs as they were.
bool GhostTrack::poseAt(double t, vt::Vec3& position, vt::Quat& rotation) const {
    if (samples.empty() || t > samples.back().t) return false;
    const auto after = std::lower_bound(samples.begin(), samples.end(), t,
                                        [](const Sample& s, double at) { return s.t < at; });
    if (after == samples.begin()) {
        position = after->position;
        rotation = after->rotation;
        return true;
    }
    // lower_bound makes a.t < t <= b.t, so k is above 0 and at most 1. With samples at 1.0 and 1.5
    // s, t = 1.25 gives k = 0.5.
    const Sample& a = *(after - 1);
    const Sample& b = *after;
    const float k = b.t > a.t ? float((t - a.t) / (b.t - a.t)) : 1.0f;
    position = vt::lerp(a.position, b.position, k);
    // The shorter way round: q and -q are the same rotation.
    vt::Quat q = b.rotation;
    if (a.rotation.x * q.x + a.rotation.y * q.y + a.rotation.z * q.z + a.rotation.w * q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    rotation = vt::Quat{a.rotation.x + (q.x - a.rotation.x) * k, a.rotation.y + (q.y - a.rotation.y) * k,
                        a.rotation.z + (q.z - a.rotation.z) * k, a.rotation.w + (q.w - a.rotation.w) * k}
                   .normalized();
    return true;
}

// lineNo goes up before each read, so an error names the line just tried. Everything is gathered
// in g and reaches out only after the "end" line, so a bad file leaves out as it was.
bool parseGhost(const std::string& text, const std::string& file, GhostTrack& out, std::string& error) {
    std::istringstream in(text);
    int lineNo = 1;
    auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    std::string line, value;
    if (!std::getline(in, line) || line != std::string(kGhostMagic) + " " + std::to_string(GhostTrack::kFormat))
        return fail(std::string("not a kept run of this build (it does not start with \"") + kGhostMagic + " " +
                    std::to_string(GhostTrack::kFormat) + "\")");
    GhostTrack g;
    ++lineNo;
    if (!headerLine(in, "content", g.content)) return fail("no \"content\" line");
    if (g.content != contentFingerprint())
        return fail("driven in other game content (" + g.content + ", this build " + contentFingerprint() + ")");
    ++lineNo;
    if (!headerLine(in, "level", value) || !parseNumber(value, g.level) || g.level < 0 || g.level >= game::kLevelCount)
        return fail("\"level\" takes a level from 0 to " + std::to_string(game::kLevelCount - 1));
    ++lineNo;
    if (!headerLine(in, "vehicle", value) || !parseNumber(value, g.vehicle) || g.vehicle < 0 ||
        g.vehicle >= game::kVehicleCount)
        return fail("\"vehicle\" takes a vehicle from 0 to " + std::to_string(game::kVehicleCount - 1));
    ++lineNo;
    if (!headerLine(in, "seconds", value) || !parseNumber(value, g.seconds) || !(g.seconds > 0) ||
        !std::isfinite(g.seconds))
        return fail("\"seconds\" takes the time the run took, above 0");
    ++lineNo;
    if (!headerLine(in, "replay", value) || !parseHex(value, g.replayHash))
        return fail("\"replay\" takes the kept replay's state hash in hex");
    ++lineNo;
    std::size_t count = 0;
    // The count is bounded before it reaches reserve, so a damaged number cannot ask for a huge
    // block of memory.
    if (!headerLine(in, "samples", value) || !parseNumber(value, count) || count < 1 || count > GhostTrack::kMaxSamples)
        return fail("\"samples\" takes a count from 1 to " + std::to_string(GhostTrack::kMaxSamples));
    g.samples.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ++lineNo;
        GhostTrack::Sample s;
        if (!std::getline(in, line)) return fail("the samples end early: the file is cut short");
        if (line == "end")
            return fail("\"end\" after " + std::to_string(i) + " of the " + std::to_string(count) + " samples claimed");
        if (!parseSample(line, s)) return fail("a sample takes seconds, a position and a rotation");
        if (!g.samples.empty() && s.t < g.samples.back().t) return fail("the samples go back in time");
        g.samples.push_back(s);
    }
    ++lineNo;
    if (!std::getline(in, line) || line != "end") return fail("no \"end\" line after the samples");
    out = std::move(g);
    return true;
}

std::string keptGhostPath(const std::string& dataDir, int level) {
    return (fs::path(dataDir) / kFolder / (levelName(level) + ".ghost")).string();
}

std::string keptReplayPath(const std::string& dataDir, int level) {
    return (fs::path(dataDir) / kFolder / (levelName(level) + ".replay")).string();
}

KeptRuns::KeptRuns(vt::World& world, std::string dataDir, const ReplayRecorder* recorder)
    : world_(world), dataDir_(std::move(dataDir)), recorder_(recorder), watch_(world) {}

KeptRuns::~KeptRuns() {
    if (auto* rs = world_.findService<vt::RenderService>(); rs && ghost_) rs->clearLooseMeshes();
}

// Also forgets the time to beat, so one level's record is not held against another's. The meshes
// are cleared first because ghost_ is what tells that they were set.
void KeptRuns::stop() {
    if (ghost_) world_.service<vt::RenderService>().clearLooseMeshes();
    ghost_.reset();
    keptSeconds_.reset();
    phase_ = Phase::Idle;
}

void KeptRuns::loadKept(int level) {
    if (dataDir_.empty()) return;
    const std::string path = keptGhostPath(dataDir_, level);
    std::error_code ec;
    // A missing file just means no record and gets no message. symlink_status does not follow
    // links, so a dangling one counts as present and goes on to readFile.
    if (!fs::exists(fs::symlink_status(path, ec))) return;
    std::string text, why;
    GhostTrack kept;
    if (!InputScript::readFile(path, GhostTrack::kMaxBytes, text, why)) {
        vt::Log::warning("kept run ignored: " + path + " cannot be read: " + why);
        return;
    }
    if (!parseGhost(text, path, kept, why) || kept.level != level) {
        if (why.empty()) why = path + ": the run of level " + std::to_string(kept.level + 1) + ", not of this one";
        vt::Log::warning("kept run ignored, the next completion replaces it: " + why);
        return;
    }
    // Set before the ghost is decided on, so the time still has to be beaten when the ghost is not
    // shown or its vehicle has nothing to draw.
    keptSeconds_ = kept.seconds;
    if (!game::ghostShown(world_)) return;
    auto look = watch_.ghostLook(kept.vehicle, kGhostOpacity);
    if (look.empty()) {
        vt::Log::warning("kept run of level " + std::to_string(level + 1) + ": vehicle " + std::to_string(kept.vehicle) +
                         " has nothing to draw; no ghost");
        return;
    }
    // Hidden until the countdown's Go places it.
    world_.service<vt::RenderService>().setLooseMeshes(std::move(look));
    char took[32];
    std::snprintf(took, sizeof took, "%.2f", kept.seconds);
    vt::Log::info("ghost: the kept run of level " + std::to_string(level + 1) + " (" + took + " s, vehicle " +
                  std::to_string(kept.vehicle) + ") drives beside the player");
    ghost_ = std::move(kept);
}

// start_ is the zero of both the new track's times and the ghost's playback, which keeps the two
// runs in step.
void KeptRuns::beginDriving(const game::DrivenRun& run) {
    phase_ = Phase::Driving;
    start_ = world_.time().time;
    track_ = {};
    track_.content = contentFingerprint();
    track_.level = run.level;
    track_.vehicle = run.vehicle;
    trackFull_ = false;
}

// The phases go from Waiting on a fresh run to Driving and then Done. The checks fall through, so
// a run that is fresh, chosen and already on the clock is loaded and begun in one call, with its
// first sample at 0 s.
bool KeptRuns::afterStep() {
    const std::optional<game::DrivenRun> run = watch_.read();
    if (!run) {
        if (phase_ != Phase::Idle) stop();
        return false;
    }
    if (run->fresh) {
        stop();
        phase_ = Phase::Waiting;
        loadKept(run->level);
    }
    if (phase_ == Phase::Waiting && run->chosen && run->clockRunning) beginDriving(*run);
    if (phase_ != Phase::Driving) return false;
    const double t = world_.time().time - start_;
    // A step on which the world's clock stands still adds nothing, so the sample times rise
    // strictly, as poseAt's search needs.
    if (!trackFull_ && (track_.samples.empty() || t > track_.samples.back().t)) {
        if (track_.samples.size() >= GhostTrack::kMaxSamples) {
            // Stays set until the next beginDriving, so the warning comes once and keep refuses
            // the run.
            trackFull_ = true;
            vt::Log::warning("kept run: the run is too long to keep; its ghost stops recording here");
        } else {
            track_.samples.push_back({t, run->position, run->rotation});
        }
    }
    if (ghost_) {
        vt::Vec3 p;
        vt::Quat q;
        auto& rs = world_.service<vt::RenderService>();
        if (ghost_->poseAt(t, p, q)) rs.placeLooseMeshes(p, q);
        else rs.hideLooseMeshes();
    }
    if (!run->over) return false;
    // Later steps now return at the phase test above, so the end is handled once even if the run
    // is still reported as over.
    phase_ = Phase::Done;
    if (ghost_) world_.service<vt::RenderService>().hideLooseMeshes();
    return run->complete && keep(t);
}

bool KeptRuns::keep(double seconds) {
    if (dataDir_.empty() || !recorder_ || trackFull_) return false;
    // A tie keeps the older run: against 41.52 s, another 41.52 is dropped and 41.50 replaces it.
    if (keptSeconds_ && *keptSeconds_ <= seconds) return false;
    const auto replay = recorder_->replay();
    if (!replay) {
        vt::Log::warning("kept run: the run is too long to keep as a replay");
        return false;
    }
    const fs::path folder = fs::path(dataDir_) / kFolder;
    struct stat st{};
    // lstat looks at the entry itself, so a link is refused even when it leads to a folder. With
    // no entry there it fails, and the folder is made below.
    if (::lstat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        vt::Log::error("kept run not written: " + folder.string() +
                       (S_ISLNK(st.st_mode) ? " is a symbolic link, not a folder" : " is not a folder"));
        return false;
    }
    std::error_code ec;
    // Gives no error when the folder is already there. It makes one level only, so the data folder
    // has to exist.
    fs::create_directory(folder, ec);
    if (ec) {
        vt::Log::error("kept run not written: cannot make " + folder.string() + ": " + ec.message());
        return false;
    }
    track_.seconds = seconds;
    track_.replayHash = replay->hash;
    std::string error;
    // The replay first: a ghost on disk always has its run beside it.
    if (!vt::replaceFile(keptReplayPath(dataDir_, track_.level), replay->text(), error) ||
        !vt::replaceFile(keptGhostPath(dataDir_, track_.level), track_.text(), error)) {
        vt::Log::error("kept run not written: " + error);
        return false;
    }
    // Updated only after both writes. ghost_ is left alone, so ghostSeconds still gives the run
    // raced against until a fresh run loads the new one.
    keptSeconds_ = seconds;
    char took[32];
    std::snprintf(took, sizeof took, "%.2f", seconds);
    vt::Log::info("kept run: level " + std::to_string(track_.level + 1) + " in " + took + " s, the fastest yet, as " +
                  keptGhostPath(dataDir_, track_.level));
    return true;
}

}  // namespace frontend
