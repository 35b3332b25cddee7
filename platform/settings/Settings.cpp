/*
 * Keeps typed values in memory by key and writes the whole map to the settings file when something
 * has changed. The map is loaded once at construction; reads and writes then work on memory alone,
 * and a write that changes a value sets a dirty flag. The end of a frame, an explicit flush or
 * destruction turns that flag into a save. Failed saves keep the flag set and are retried at
 * growing intervals counted in frames. Without a file the same calls work, but nothing outlives
 * the run.
 */
#include "platform/settings/Settings.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/SettingsFile.hpp"
#include "platform/settings/Utf8.hpp"

namespace vt {

Settings::Settings(World& world) : world_(world) {}

Settings::Settings(World& world, std::string dataDir, std::shared_ptr<FileIo> io)
    : Settings(world, std::move(dataDir), DeclaredKeyTypes{}, std::move(io)) {}

Settings::Settings(World& world, std::string dataDir, DeclaredKeyTypes declared, std::shared_ptr<FileIo> io)
    : world_(world) {
    // file_ stays null here, and the other methods take that to mean memory only.
    if (dataDir.empty()) {
        Log::error("settings: no data folder; values are kept for this run only");
        return;
    }
    file_ = std::make_unique<SettingsFile>(std::move(dataDir), std::move(io), std::move(declared));
    values_ = file_->load();
}

Settings::~Settings() {
    // The last chance to save, so the retry wait is ignored. A file that refuses saving is left
    // alone.
    if (!file_ || !dirty_ || !file_->refusal().empty()) return;
    std::string error;
    if (!file_->save(values_, error)) Log::error("settings: changes lost at quit: " + error);
}

std::string Settings::filePath() const { return file_ ? file_->path() : std::string(); }

std::string Settings::savingOff() const { return file_ ? file_->refusal() : std::string(); }

std::int32_t Settings::getInt(std::string_view key, std::int32_t def) const {
    auto it = find(key);
    if (it == values_.end()) return def;
    // The stored type must match exactly: a key holding the float 3.0 gives the default here, not
    // 3. The other getters do the same.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float Settings::getFloat(std::string_view key, float def) const {
    auto it = find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Settings::getString(std::string_view key, std::string_view def) const {
    auto it = find(key);
    if (it == values_.end()) return std::string(def);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool Settings::has(std::string_view key) const { return find(key) != values_.end(); }

SettingMap::const_iterator Settings::find(std::string_view key) const {
    // A key that is not UTF-8 was stored under its repaired form.
    return validUtf8(key) ? values_.find(key) : values_.find(replaceInvalidUtf8(key));
}

void Settings::setInt(std::string_view key, std::int32_t value) { put(key, value); }

void Settings::setFloat(std::string_view key, float value) {
    // Refused before put, so the map never receives NaN or an infinity from here.
    if (!std::isfinite(value)) {
        Log::error("Settings.setFloat(\"" + std::string(key) + "\"): " + (std::isnan(value) ? "NaN" : "infinity") +
                   " is not stored; the key keeps its value");
        return;
    }
    put(key, value);
}

void Settings::setString(std::string_view key, std::string_view value) { put(key, std::string(value)); }

void Settings::put(std::string_view rawKey, SettingValue value) {
    // The file is JSON, so what it cannot hold is fixed here, once, and said.
    std::string fixedKey;
    // key may come to view fixedKey, which therefore has to live until the end of this function.
    std::string_view key = rawKey;
    if (!validUtf8(rawKey)) {
        fixedKey = replaceInvalidUtf8(rawKey);
        key = fixedKey;
        Log::error("Settings: key \"" + fixedKey + "\" is not UTF-8; its bad bytes are stored as U+FFFD");
    }
    if (auto* text = std::get_if<std::string>(&value); text && !validUtf8(*text)) {
        *text = replaceInvalidUtf8(*text);
        Log::error("Settings.setString(\"" + std::string(key) + "\"): the text is not UTF-8; its bad bytes are stored as U+FFFD");
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Writing what is already there changes nothing on disk either. Compare floats by bits,
        // so -0 replaces 0.
        const bool same = it->second.index() == value.index() &&
                          (std::holds_alternative<float>(value)
                               ? std::signbit(std::get<float>(value)) == std::signbit(std::get<float>(it->second)) &&
                                     std::get<float>(value) == std::get<float>(it->second)
                               : it->second == value);
        // The type index is part of the comparison, so the float 3.0 over the integer 3 counts as
        // a change and replaces the type too.
        if (same) return;
        it->second = std::move(value);
    }
    dirty_ = true;
}

void Settings::endOfFrame() {
    // Cheap on most frames: several changes in one frame lead to a single save, and after a
    // failure nothing is tried before nextAttemptFrame_.
    if (!dirty_ || world_.time().frameCount < nextAttemptFrame_) return;
    if (file_ && !file_->refusal().empty()) return;  // said once, at load
    save();
}

bool Settings::flush() {
    // True also means there was nothing to write. Otherwise the save is tried at once, even during
    // a retry wait, and a failure here lengthens that wait.
    if (!dirty_) return true;
    return save();
}

bool Settings::save() {
    if (!file_) {
        // With no file the values are as stored as they can be, so this counts as success.
        dirty_ = false;
        return true;
    }
    // dirty_ stays set, so each later flush reports false as well.
    if (!file_->refusal().empty()) return false;
    std::string error;
    if (file_->save(values_, error)) {
        if (failures_ > 0)
            Log::info("settings: saved again after " + std::to_string(failures_) + " failed attempt" +
                      (failures_ == 1 ? "" : "s"));
        dirty_ = false;
        failures_ = 0;
        // Clears the wait, so the next change is saved at the end of its own frame.
        nextAttemptFrame_ = 0;
        return true;
    }
    // One line per run of failures: a full disk must not fill the log.
    if (failures_ == 0) Log::error("settings: not saved, will try again: " + error);
    ++failures_;
    // The wait doubles with each failure in a row: 1, 2, 4 frames and so on, up to 64 from the
    // seventh. A first failure at frame 100 allows a retry at 101; if that fails too, the next
    // comes at 103. The cap also keeps the shift in range however long the failures last.
    const std::int64_t wait = std::int64_t(1) << std::min(failures_ - 1, 6);
    nextAttemptFrame_ = world_.time().frameCount + wait;
    return false;
}

}  // namespace vt
