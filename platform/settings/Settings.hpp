#pragma once
// The game's stored settings: typed keys (32-bit integer, float, text) read with a default.
// A read of a key stored under another type gives the default. Settings(world) keeps the values
// in memory only; Settings(world, dataDir) loads settings.json from that folder and writes it
// at the end of every frame in which a value changed, and once more when it goes (at quit).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Service.hpp"
#include "platform/settings/FileIo.hpp"
#include "platform/settings/SettingValue.hpp"
#include "platform/settings/StoredKey.hpp"

namespace vt {

class SettingsFile;
class World;

class Settings : public Service {
public:
    explicit Settings(World& world);
    // An empty folder (none could be made) is one log line and the in-memory store. With
    // `declared`, what the file holds is checked against each key's type as it loads (see
    // SettingsFile::load), so no value of another type is left to read as the default.
    Settings(World& world, std::string dataDir, std::shared_ptr<FileIo> io = nullptr);
    Settings(World& world, std::string dataDir, DeclaredKeyTypes declared, std::shared_ptr<FileIo> io = nullptr);
    ~Settings() override;

    // After the destroys and the scene load, so a scene's last writes land in the same frame.
    static constexpr FrameSlot frameSlot = FrameSlot::settings;
    void endOfFrame() override;

    std::int32_t getInt(std::string_view key, std::int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.0f) const;
    std::string getString(std::string_view key, std::string_view def = {}) const;
    void setInt(std::string_view key, std::int32_t value);
    // NaN and infinities are refused with one log line: the file could not hold them.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool has(std::string_view key) const;

    // Typed keys: a read passes the key's own default unless it names another.
    std::int32_t get(const StoredKey<std::int32_t>& key) const { return getInt(key.name, key.defaultValue); }
    std::int32_t get(const StoredKey<std::int32_t>& key, std::int32_t otherDefault) const {
        return getInt(key.name, otherDefault);
    }
    float get(const StoredKey<float>& key) const { return getFloat(key.name, key.defaultValue); }
    float get(const StoredKey<float>& key, float otherDefault) const {
        return getFloat(key.name, otherDefault);
    }
    std::string get(const StoredKey<std::string_view>& key) const {
        return getString(key.name, key.defaultValue);
    }
    std::string get(const StoredKey<std::string_view>& key, std::string_view otherDefault) const {
        return getString(key.name, otherDefault);
    }
    void set(const StoredKey<std::int32_t>& key, std::int32_t value) { setInt(key.name, value); }
    void set(const StoredKey<float>& key, float value) { setFloat(key.name, value); }
    void set(const StoredKey<std::string_view>& key, std::string_view value) { setString(key.name, value); }
    bool has(const StoredKey<std::int32_t>& key) const { return has(key.name); }
    bool has(const StoredKey<float>& key) const { return has(key.name); }
    bool has(const StoredKey<std::string_view>& key) const { return has(key.name); }

    // Writes now if anything changed. True when the store holds no unsaved change afterwards.
    bool flush();
    // Empty while saves go ahead; else one line saying why this run saves nothing (a save file
    // that exists but could not be read is never written over).
    std::string savingOff() const;
    bool dirty() const { return dirty_; }
    bool persistent() const { return file_ != nullptr; }
    // Empty for the in-memory store.
    std::string filePath() const;
    const SettingMap& values() const { return values_; }

private:
    void put(std::string_view key, SettingValue value);
    SettingMap::const_iterator find(std::string_view key) const;
    bool save();

    World& world_;
    SettingMap values_;
    std::unique_ptr<SettingsFile> file_;
    bool dirty_ = false;
    // A failed save is tried again after 1, 2, 4 ... frames, at most 64 apart.
    int failures_ = 0;
    std::int64_t nextAttemptFrame_ = 0;
};

}  // namespace vt
