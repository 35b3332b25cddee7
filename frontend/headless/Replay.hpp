#pragma once
// A replay file: a header that says how the run began and how it ended, then its inputs in the
// input-script line format (see InputScript.hpp), where the first word of a line is not seconds
// but the number of frames played before it, closed by an "end" line at the last frame.
//   vortrel-replay 2
//   content 3f1c...        fingerprint of the game content it was recorded with
//   seed 1 | step 0.016666666666666666 | level 3 | vehicle 0 | scene NAME | today 1766591712
//   consent ask            the run's analytics and ads choice, as --consent takes it
//   frames 2760            frames played
//   hash 9a0c...           the state hash after the last of them (stored values included)
//   settings {...}         the stored values the run started from
//   inputs
//   0 screen 1280 720
//   11 axis Vertical 1
//   ...
//   2760 end               the frames again: a file cut short, or a header edited, shows
// A replay holds at most kMaxSeconds of play: the longest headless run, a day and an hour (a
// window's longest frame) over it, so a header cannot claim a run of weeks.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "frontend/Options.hpp"
#include "frontend/headless/InputScript.hpp"
#include "platform/settings/SettingValue.hpp"

namespace vt {
class World;
}

namespace frontend {

struct Replay {
    static constexpr int kFormat = 2;  // 2: the hash covers the stored values; the end line
    static constexpr long kMaxBytes = 64L << 20;
    static constexpr double kMaxSeconds = frontend::kMaxSeconds + 3600;

    std::string content;
    std::uint64_t seed = 1;
    double step = 1.0 / 60.0;
    std::optional<int> level, vehicle;
    std::string scene;
    std::int64_t today = 0;
    std::string consent;  // empty in files from before it was kept: the front end's default
    long frames = 0;
    std::uint64_t hash = 0;
    vt::SettingMap settings;
    std::string inputs;  // script lines

    // The options that start the same run.
    Options options() const;
    std::string text() const;
};

// The game content this build plays, as hex: a replay of other content would not play the same.
const std::string& contentFingerprint();

// Reads and checks a replay: its header, its fingerprint against this build's, its inputs. False
// with one line in `error` that names the file and what is wrong.
bool loadReplay(const std::string& path, Replay& out, InputScript& script, std::string& error);
bool parseReplay(const std::string& text, const std::string& fileName, Replay& out, InputScript& script,
                 std::string& error);

// Writes next to `path` and renames over it, so a reader never sees half a replay. Only a
// regular file or nothing is replaced.
bool writeReplay(const std::string& path, const std::string& text, std::string& error);
// Why --record cannot write to `file`, in one line, or empty: it is something other than a
// regular file or nothing, or it is in the data folder itself (the save, its backup, the lock),
// or its folder takes no new file.
std::string recordTargetProblem(const std::string& file, const std::string& dataDir);
// A name of letters, digits and dashes: "level03-20261224-155512.replay" (or "run-..." with no level).
std::string replayFileName(std::optional<int> level, std::time_t when, int attempt = 0);
// Saves under DATA_DIR/replays with a fresh name; the path written, or empty with `error` set.
// A replays folder that is a link is refused.
std::string saveReplayIn(const std::string& dataDir, const std::string& text, std::optional<int> level,
                         std::string& error);

std::string hexHash(std::uint64_t hash);

// Playing one back, in either front end: the world's clock of the day set to the recording's,
// so a daily reward offered then is offered again.
void beginReplay(vt::World& world, const Replay& replay);
// After its last frame: true when the world is as recorded, else false with one line said.
bool endedAsRecorded(const vt::World& world, const Replay& replay, const std::string& file);

}  // namespace frontend
