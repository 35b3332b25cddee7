#include "platform/settings/SettingsFile.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/settings/Utf8.hpp"

namespace vt {

namespace fs = std::filesystem;
using nlohmann::json;

std::string_view settingTypeName(const SettingValue& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

namespace {

struct TooDeep {};

void appendText(std::string& out, std::string_view s) {
    if (validUtf8(s)) appendJsonString(out, s);
    else appendJsonString(out, replaceInvalidUtf8(s));
}

std::string jsonText(std::string_view s) {
    std::string out;
    appendText(out, s);
    return out;
}

// The shortest text that reads back as exactly this float; the double form when reading the
// short one through a double would round differently.
std::string floatText(float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    std::string s(buf, r.ptr);
    double back = 0;
    std::from_chars(s.data(), s.data() + s.size(), back);  // as the reader will: through a double
    if (float(back) != f) {
        r = std::to_chars(buf, buf + sizeof buf, double(f));
        s.assign(buf, r.ptr);
    }
    // Keep a float looking like one to a reader of the file.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string describe(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

std::string sysError(const char* what, const std::string& file) {
    return std::string(what) + " " + fs::path(file).filename().string() + ": " + std::strerror(errno);
}

std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// One entry: its recorded type must hold a value of that type.
std::optional<SettingValue> readEntry(const json& e, std::string& why) {
    if (!e.is_object()) {
        why = "not an entry object";
        return std::nullopt;
    }
    auto t = e.find("type");
    auto v = e.find("value");
    if (t == e.end() || !t->is_string() || v == e.end()) {
        why = "no type or no value";
        return std::nullopt;
    }
    const std::string& type = t->get_ref<const std::string&>();
    if (type == "int") {
        if (v->is_number_integer()) {
            const bool fits = v->is_number_unsigned()
                                  ? v->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int32_t>::max())
                                  : v->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                        v->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
            if (fits) return SettingValue(std::int32_t(v->get<std::int64_t>()));
            why = "recorded as int but holds " + describe(*v) + ", out of range";
            return std::nullopt;
        }
    } else if (type == "float") {
        if (v->is_number()) {
            const float f = float(v->get<double>());
            if (std::isfinite(f)) return SettingValue(f);
            why = "recorded as float but holds " + describe(*v) + ", not a finite float";
            return std::nullopt;
        }
    } else if (type == "string") {
        if (v->is_string()) return SettingValue(v->get<std::string>());
    } else {
        why = "unknown type " + describe(*t);
        return std::nullopt;
    }
    why = "recorded as " + type + " but holds " + describe(*v);
    return std::nullopt;
}

}  // namespace

SettingsFile::SettingsFile(std::string dir, std::shared_ptr<FileIo> io)
    : dir_(std::move(dir)), path_((fs::path(dir_) / "settings.json").string()), io_(std::move(io)) {
    if (!io_) io_ = std::make_shared<PosixFileIo>();
}

SettingsFile::Parsed SettingsFile::parse(std::string_view text) {
    Parsed out;
    // The callback sees each value's depth, so a file of nested arrays is refused before its
    // tree grows.
    json::parser_callback_t guard = [](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth) throw TooDeep{};
        return true;
    };
    json doc;
    try {
        doc = json::parse(text, guard, /*allow_exceptions=*/true, /*ignore_comments=*/false);
    } catch (const TooDeep&) {
        out.damage = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return out;
    } catch (const json::exception& e) {
        std::string what = e.what();
        for (char& c : what)
            if (c == '\n' || c == '\r') c = ' ';
        out.damage = "not JSON: " + what;
        return out;
    }
    if (!doc.is_object()) {
        out.damage = std::string("not an object but ") + doc.type_name();
        return out;
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer()) {
        out.damage = "no format version";
        return out;
    }
    if (format->get<std::int64_t>() != kFormat) {
        out.damage = "format version " + format->dump() + " is not " + std::to_string(kFormat);
        return out;
    }
    auto entries = doc.find("entries");
    if (entries == doc.end() || !entries->is_object()) {
        out.damage = "no \"entries\" object";
        return out;
    }
    SettingMap values;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        std::string why;
        if (auto v = readEntry(it.value(), why)) values.emplace(it.key(), std::move(*v));
        else out.dropped.push_back("entry " + jsonText(it.key()) + " " + why);
    }
    out.values = std::move(values);
    return out;
}

std::string SettingsFile::serialise(const SettingMap& values) {
    std::string s = "{\n  \"format\": " + std::to_string(kFormat) + ",\n  \"entries\": {";
    bool first = true;
    for (const auto& [key, value] : values) {
        s += first ? "\n    " : ",\n    ";
        first = false;
        appendText(s, key);
        s += ": {\"type\": \"";
        s += settingTypeName(value);
        s += "\", \"value\": ";
        if (auto* i = std::get_if<std::int32_t>(&value)) s += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&value)) s += floatText(*f);
        else appendText(s, std::get<std::string>(value));
        s += "}";
    }
    s += first ? "}\n}\n" : "\n  }\n}\n";
    return s;
}

SettingsFile::Read SettingsFile::readFile(const std::string& file, SettingMap& out, std::string& damage) {
    const std::string name = fs::path(file).filename().string();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) Log::error("settings: cannot read " + name + ": " + std::strerror(errno));
        return Read::Missing;
    }
    struct stat st{};
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        damage = "not a regular file";
    } else if (std::uint64_t(st.st_size) > kMaxBytes) {
        damage = std::to_string(std::uint64_t(st.st_size) >> 20) + " MB, over the 64 MB limit";
    } else {
        text.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        text.resize(got);
    }
    ::close(fd);
    if (damage.empty() && text.empty()) damage = "empty";
    if (!damage.empty()) return Read::Damaged;
    Parsed p = parse(text);
    if (!p.values) {
        damage = std::move(p.damage);
        return Read::Damaged;
    }
    for (const auto& line : p.dropped) Log::warning("settings: " + name + ": " + line + "; dropped");
    out = std::move(*p.values);
    return Read::Ok;
}

void SettingsFile::moveAside(const std::string& file, const std::string& why, const std::string& fallback) {
    std::string aside = file + ".damaged-" + stamp();
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = file + ".damaged-" + stamp() + "-" + std::to_string(n);
    const std::string name = fs::path(file).filename().string();
    if (io_->rename(file, aside) != 0) {
        Log::error("settings: " + name + " is damaged (" + why + ") and could not be moved aside (" +
                   std::strerror(errno) + "); " + fallback);
        return;
    }
    Log::error("settings: " + name + " is damaged (" + why + "); moved to " + fs::path(aside).filename().string() +
               "; " + fallback);
}

SettingMap SettingsFile::load() {
    SettingMap values;
    std::string why;
    const Read main = readFile(path_, values, why);
    if (main == Read::Ok) return values;

    SettingMap backup;
    std::string backupWhy;
    const Read fromBackup = readFile(backupPath(), backup, backupWhy);
    const char* fallback = fromBackup == Read::Ok ? "using the backup" : "starting from defaults";
    if (main == Read::Damaged) moveAside(path_, why, fallback);
    else if (fromBackup == Read::Ok) Log::warning("settings: no settings.json; using the backup");
    if (fromBackup == Read::Damaged) moveAside(backupPath(), backupWhy, "starting from defaults");
    return fromBackup == Read::Ok ? backup : SettingMap{};
}

void SettingsFile::updateBackup() {
    // A hard link keeps the current file's bytes under the backup name without copying them;
    // the rename then replaces the old backup in one step.
    const std::string pending = backupPath() + ".new";
    if (io_->unlink(pending) != 0 && errno != ENOENT) {
        Log::warning("settings: backup not updated: " + sysError("unlink", pending));
        return;
    }
    if (io_->link(path_, pending) != 0) {
        if (errno != ENOENT) Log::warning("settings: backup not updated: " + sysError("link", path_));
        return;
    }
    if (io_->rename(pending, backupPath()) != 0) {
        Log::warning("settings: backup not updated: " + sysError("rename", pending));
        io_->unlink(pending);
    }
}

bool SettingsFile::save(const SettingMap& values, std::string& error) {
    const std::string text = serialise(values);
    const std::string temp = tempPath();
    const int fd = io_->open(temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = sysError("create", temp);
        return false;
    }
    auto fail = [&](std::string why, bool closeFd) {
        error = std::move(why);
        if (closeFd) io_->close(fd);
        io_->unlink(temp);
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const long n = io_->write(fd, text.data() + done, text.size() - done);
        if (n < 0) return fail(sysError("write", temp), true);
        if (n == 0) {
            errno = ENOSPC;
            return fail(sysError("write", temp), true);
        }
        done += std::size_t(n);
    }
    if (io_->fsync(fd) != 0) return fail(sysError("fsync", temp), true);
    if (io_->close(fd) != 0) return fail(sysError("close", temp), false);
    updateBackup();
    if (io_->rename(temp, path_) != 0) return fail(sysError("rename", temp), false);
    if (io_->fsyncDir(dir_) != 0) {
        // The new file is in place but may not survive a power cut; the caller saves again.
        error = sysError("fsync folder of", path_);
        return false;
    }
    return true;
}

}  // namespace vt
