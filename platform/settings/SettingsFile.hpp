#pragma once
// The save file in the data folder: settings.json, its backup settings.json.bak (the previous
// good file) and the temporary settings.json.tmp that a save writes before renaming it over.
//
// {"format": 1, "entries": {"Coins": {"type": "int", "value": 50}, ...}}
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/FileIo.hpp"
#include "platform/settings/SettingValue.hpp"

namespace vt {

class SettingsFile {
public:
    static constexpr int kFormat = 1;
    static constexpr std::uint64_t kMaxBytes = 64ull << 20;
    static constexpr int kMaxDepth = 16;  // the format itself needs 3

    SettingsFile(std::string dir, std::shared_ptr<FileIo> io);

    const std::string& dir() const { return dir_; }
    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }
    std::string tempPath() const { return path_ + ".tmp"; }

    // The stored values. A damaged file is moved aside with a timestamp and the backup (or
    // else nothing) is used; a bad entry is dropped. One log line for each of these.
    SettingMap load();

    // Temporary file, every write checked, fsync, previous file kept as the backup, rename
    // over, folder fsync. On failure returns false with one line in `error`; until the rename
    // the old file is untouched.
    bool save(const SettingMap& values, std::string& error);

    struct Parsed {
        std::optional<SettingMap> values;  // empty when the file as a whole is damaged
        std::string damage;                // why, when it is
        std::vector<std::string> dropped;  // one line per unreadable entry
    };
    static Parsed parse(std::string_view text);
    static std::string serialise(const SettingMap& values);

private:
    enum class Read { Missing, Ok, Damaged };
    Read readFile(const std::string& file, SettingMap& out, std::string& damage);
    void moveAside(const std::string& file, const std::string& why, const std::string& fallback);
    void updateBackup();

    std::string dir_;
    std::string path_;
    std::shared_ptr<FileIo> io_;
};

}  // namespace vt
