#pragma once
// The save file in the data folder: settings.json, its backup settings.json.bak (the previous
// good file) and the temporary settings.json.tmp-PID-N that a save writes before renaming it
// over. One process at a time uses a folder (the game holds DataDirLock on it), so a load may
// remove temporary files left by a killed run.
//
// {"format": 1, "entries": {"Coins": {"type": "int", "value": 50}, ...}}
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/FileIo.hpp"
#include "platform/settings/SettingValue.hpp"
#include "platform/settings/StoredKey.hpp"

namespace vt {

class SettingsFile {
public:
    static constexpr int kFormat = 1;
    static constexpr std::uint64_t kMaxBytes = 64ull << 20;
    static constexpr int kMaxDepth = 16;  // the format itself needs 3

    // `declared`: the keys' types, against which each loaded entry is checked; none when empty.
    SettingsFile(std::string dir, std::shared_ptr<FileIo> io, DeclaredKeyTypes declared = {});

    const std::string& dir() const { return dir_; }
    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }
    // Temporary names start with this; each save makes a new one.
    std::string tempPrefix() const { return path_ + ".tmp-"; }

    // The stored values. A damaged file (or a link in place of one: it is never followed) is
    // moved aside with a timestamp and the backup (or else nothing) is used. An unreadable entry
    // (a value its recorded type cannot hold, a key written twice, a value of another type than
    // its key is declared with) is taken from the backup when the backup holds it well, else
    // converted to the declared type when that loses nothing (400.0 to 400), else dropped; the
    // file is then copied aside and does not become the backup. A file that exists but cannot
    // be read (no permission, I/O error, too many open files) is never written over: saving is
    // refused for the life of this object. One log line for each of these.
    SettingMap load();

    // Empty while saves may go ahead; else one line saying why they may not.
    const std::string& refusal() const { return refusal_; }

    // Temporary file (created exclusively, no link followed), every write checked, fsync,
    // previous file kept as the backup, rename over, folder fsync. On failure returns false
    // with one line in `error`; until the rename the old file is untouched.
    bool save(const SettingMap& values, std::string& error);

    struct Parsed {
        std::optional<SettingMap> values;      // empty when the file as a whole is damaged
        std::string damage;                    // why, when it is
        std::vector<std::string> dropped;      // one line per unreadable entry
        std::vector<std::string> droppedKeys;  // their keys, in the same order
        // The same order again: the value as its declared type when it converts exactly.
        std::vector<std::optional<SettingValue>> exact;
    };
    static Parsed parse(std::string_view text, const DeclaredKeyTypes& declared = {});
    static std::string serialise(const SettingMap& values);

private:
    enum class Read { Missing, Ok, Damaged, Unreadable };
    struct FileRead {
        Read state = Read::Missing;
        std::string text;
        SettingMap values;
        std::string damage;  // damaged: why; unreadable: the system's error
        Parsed parsed;
    };
    FileRead readFile(const std::string& file);
    // Writes a copy of `from` as the new file `to`; false with errno set when it could not.
    bool copyFile(const std::string& from, const std::string& to);
    void moveAside(const std::string& file, const std::string& why, const std::string& fallback);
    std::string asideName(const std::string& file) const;
    void keepCopy(const FileRead& read, const std::string& file);
    SettingMap refuseSaves(const std::string& file, const std::string& error, const FileRead* fallback);
    void removeLeftovers();
    // Fills in the entries `read` could not give: from `backup` when it holds them, else their
    // exact conversions; one line each.
    void repairEntries(FileRead& read, const FileRead* backup, const std::string& name);
    static std::string uniqueSuffix();
    int createExclusive(const std::string& prefix, std::string& created);
    void updateBackup();

    std::string dir_;
    std::string path_;
    std::shared_ptr<FileIo> io_;
    DeclaredKeyTypes declared_;
    std::string refusal_;
    bool keepBackup_ = false;  // the file on disk loaded with entries dropped
};

}  // namespace vt
