#pragma once
// The fastest completed run of each level, kept in the data folder's "best" folder as two files:
// levelNN.replay, the run itself (it plays back with --replay), and levelNN.ghost, the player's
// vehicle's pose through it. A completed run replaces them only when it was faster. On the next
// attempt of the level a translucent ghost of that vehicle drives the kept run beside the player.
//
// The ghost plays back recorded poses rather than the kept inputs: re-simulating would need a
// second world, and the behaviours' statics belong to one world at a time. A pose track also
// stays right when the player's frames are longer or shorter than the kept run's.
//
// A ghost file:
//   vortrel-ghost 1
//   content 3f1c...         the game content it was driven in, as a replay's
//   level 0 | vehicle 3
//   seconds 41.52           from the countdown's "Go" to the completion panel
//   replay 9a0c...          the state hash that ends the kept replay
//   samples 2491
//   0.0166 x y z qx qy qz qw   seconds since "Go" and the vehicle's pose, one line a frame
//   ...
//   end
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/Game.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class World;
}

namespace frontend {

class ReplayRecorder;

struct GhostTrack {
    static constexpr int kFormat = 1;
    static constexpr std::size_t kMaxSamples = 216000;  // an hour of frames at 60 a second
    static constexpr long kMaxBytes = 32L << 20;

    struct Sample {
        double t = 0;
        vt::Vec3 position;
        vt::Quat rotation;
    };
    std::string content;
    int level = 0;
    int vehicle = 0;
    double seconds = 0;
    std::uint64_t replayHash = 0;
    std::vector<Sample> samples;  // in time order

    std::string text() const;
    // The pose at `t`, between the samples around it; false past the last one (the ghost is home).
    bool poseAt(double t, vt::Vec3& position, vt::Quat& rotation) const;
};

// Reads and checks a ghost file's text: format, content fingerprint, numbers, order. False with
// one line in `error` that names the file and what is wrong.
bool parseGhost(const std::string& text, const std::string& file, GhostTrack& out, std::string& error);

// DATA_DIR/best/levelNN.ghost and .replay.
std::string keptGhostPath(const std::string& dataDir, int level);
std::string keptReplayPath(const std::string& dataDir, int level);

class KeptRuns {
public:
    static constexpr float kGhostOpacity = 0.4f;

    // `recorder` gives the replay of a run worth keeping; without one (or a data folder) nothing
    // is kept, and a kept run still shows.
    KeptRuns(vt::World& world, std::string dataDir, const ReplayRecorder* recorder);
    ~KeptRuns();
    KeptRuns(const KeptRuns&) = delete;
    KeptRuns& operator=(const KeptRuns&) = delete;

    // Right after each world step. True when this frame kept a run (the page then stores its folder).
    bool afterStep();
    // The seconds of the kept run shown as this play-through's ghost, if one is.
    std::optional<double> ghostSeconds() const { return ghost_ ? std::optional<double>(ghost_->seconds) : std::nullopt; }

private:
    void loadKept(int level);
    void beginDriving(const game::DrivenRun& run);
    void stop();
    bool keep(double seconds);

    vt::World& world_;
    std::string dataDir_;
    const ReplayRecorder* recorder_;
    game::RunWatch watch_;
    enum class Phase { Idle, Waiting, Driving, Done } phase_ = Phase::Idle;
    double start_ = 0;
    GhostTrack track_;
    bool trackFull_ = false;
    std::optional<double> keptSeconds_;  // the run to beat; none when none is kept or it is unreadable
    std::optional<GhostTrack> ghost_;
};

}  // namespace frontend
