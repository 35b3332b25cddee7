// Where replays are written: a --record target, and the data folder's replays folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "frontend/headless/Replay.hpp"
#include "platform/settings/ReplaceFile.hpp"

namespace frontend {

namespace fs = std::filesystem;

std::string recordTargetProblem(const std::string& file, const std::string& dataDir) {
    if (const std::string what = vt::notAFile(file); !what.empty())
        return "cannot write the replay to " + file + ": it is " + what + ", not a regular file";
    // A bare name such as "run.replay" has an empty parent path, which means the current folder;
    // without "." the checks below would look up an empty path.
    const fs::path folder = fs::path(file).parent_path().empty() ? fs::path(".") : fs::path(file).parent_path();
    // With an error code, equivalent answers false instead of throwing when a folder does not
    // exist, so a missing one falls through to the access check, which reports it.
    std::error_code ec;
    // Everything directly in the data folder is the game's: the save, its backup, the lock, the
    // log. A replay renamed over one of them would lose the progress it holds.
    if (!dataDir.empty() && fs::equivalent(folder, dataDir, ec))
        return "cannot write the replay to " + file + ": the data folder " + dataDir +
               " holds the game's own files; write it elsewhere, or in its replays folder";
    // The folder is tested, not the file, because a write beside the target and a rename both
    // change the folder.
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write the replay to " + file + ": " + std::strerror(errno);
    return {};
}

bool writeReplay(const std::string& path, const std::string& text, std::string& error) {
    return vt::replaceFile(path, text, error);
}

std::string replayFileName(std::optional<int> level, std::time_t when, int attempt) {
    std::tm t{};
    // UTC, so the stamp does not depend on the machine's time zone.
    gmtime_r(&when, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    char head[24] = "run";
    // Level 3 gives "level03" and 120 gives "level120"; no level, or one outside 0 to 999, keeps
    // "run".
    if (level && *level >= 0 && *level < 1000) std::snprintf(head, sizeof head, "level%02d", *level);
    std::string name = std::string(head) + "-" + stamp;
    // The first try has no suffix and the second ends in "-2".
    if (attempt > 0) name += "-" + std::to_string(attempt + 1);
    return name + ".replay";
}

std::string saveReplayIn(const std::string& dataDir, const std::string& text, std::optional<int> level,
                         std::string& error) {
    if (dataDir.empty()) {
        error = "no data folder to save the replay in";
        return {};
    }
    const fs::path folder = fs::path(dataDir) / "replays";
    // A link there would send the player's replays wherever it points.
    struct stat st{};
    // lstat looks at the link itself, where stat would follow it. When nothing is there it fails,
    // and the folder is made below.
    if (::lstat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        error = folder.string() + (S_ISLNK(st.st_mode) ? " is a symbolic link, not a folder; no replay is written through it"
                                                       : " is not a folder");
        return {};
    }
    std::error_code ec;
    // A folder that already exists is no error here. Only the last level is made, so the data
    // folder has to exist.
    fs::create_directory(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return {};
    }
    // Read once, so the tries differ only in their suffix.
    const std::time_t now = std::time(nullptr);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = (folder / replayFileName(level, now, attempt)).string();
        // symlink_status also counts a dangling link as a taken name.
        if (fs::exists(fs::symlink_status(path, ec))) continue;
        // A failed write ends the search, with `error` set by writeReplay; only a taken name leads
        // to another try.
        return writeReplay(path, text, error) ? path : std::string();
    }
    error = "cannot find a free replay name in " + folder.string();
    return {};
}

}  // namespace frontend
