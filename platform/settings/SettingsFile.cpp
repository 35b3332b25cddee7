/*
 * Loads the stored values from a JSON file and writes them back so that an interrupted save leaves
 * the previous file in place. load() reads settings.json through readFile and parse, and turns to
 * the backup when the main file is missing, damaged, unreadable or lost entries. save() writes a
 * new temporary file, makes the current file the backup, then renames the new one over it. Two
 * fields carry what load() found into later saves: refusal_ stops them for the life of the object,
 * and keepBackup_ spares the backup until one has replaced the file. load() therefore has to run
 * before the first save.
 */
#include "platform/settings/SettingsFile.hpp"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.hpp"
#include "platform/core/Numbers.hpp"
#include "platform/settings/Utf8.hpp"

namespace vt {

namespace fs = std::filesystem;
using nlohmann::json;

// The variant's index picks the word, in the order int, float, string that kTypeNames and the
// declared types share. serialise writes these words and readEntry compares against them, so
// changing one makes entries already stored read as an unknown type.
std::string_view settingTypeName(const SettingValue& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

namespace {

// Thrown by the parse callback. It is no json::exception, so parse catches it apart from syntax
// errors and gives it a message of its own.
struct TooDeep {};

// The JSON parser rejects invalid UTF-8, so one bad string would make the whole file unreadable at
// the next load. Such bytes are replaced first, which means that text does not come back byte for
// byte.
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
    std::string s = vt::numberText(f);
    double back = 0;
    vt::readWholeNumber(s, back);  // as the reader will: through a double
    if (float(back) != f) s = vt::numberText(double(f));
    // Keep a float looking like one to a reader of the file.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    // So 3 is written as 3.0, while a text with an exponent is left as it is. The suffix is for
    // people only: readEntry accepts either form for a float.
    return s;
}

// For log lines: the replace handler keeps dump from throwing on invalid UTF-8, and a long value
// is cut to 37 characters plus three dots, 40 in all.
std::string describe(const json& v) {
    std::string s = v.dump(-1, ' ', false, json::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// Takes errno as it stands, so build this text before any cleanup call that could change it. Only
// the file's name is shown, not its folder.
std::string sysError(const char* what, const std::string& file) {
    return std::string(what) + " " + fs::path(file).filename().string() + ": " + std::strerror(errno);
}

// Local time to the second. Two calls within one second give the same text, which is why asideName
// adds a number when a name is taken.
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
            // The parser holds non-negative integers as unsigned, so they are compared as such:
            // 18446744073709551615 read as a signed 64-bit number would turn into -1 and pass.
            // 3000000000 fails here, being above 2147483647.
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
            // A number can be finite as a double and still too large for a float: 1e39 becomes
            // infinity here and is refused.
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
    // Reached when the type word is known but the value is of another kind, such as "int" with
    // 400.0. The entry is not lost yet: exactAs may still convert it if the key is declared.
    why = "recorded as " + type + " but holds " + describe(*v);
    return std::nullopt;
}

// Both tables are indexed by SettingValue's index, which is also how a declared type is expressed,
// so the order must follow the variant's.
constexpr const char* kTypeNames[] = {"int", "float", "string"};
constexpr const char* kTypeWithArticle[] = {"an int", "a float", "a string"};

// The entry's value as `type` when nothing is lost on the way: 400.0 as the int 400, 3 as the
// float 3, a text only when it is exactly what this file writes for that number ("400", "0.5").
// A number is never made a text: no text key holds one, so it is more likely damage than a choice.
std::optional<SettingValue> exactAs(const json& e, std::size_t type) {
    // The recorded type is not looked at, only the value, because that record may be the part that
    // is wrong.
    if (!e.is_object()) return std::nullopt;
    auto it = e.find("value");
    if (it == e.end()) return std::nullopt;
    const json& v = *it;
    // A double holds both 32-bit limits exactly, so the comparisons below are exact at the edges.
    constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
    if (type == 0) {
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() <= std::uint64_t(kIntMax)) return SettingValue(std::int32_t(v.get<std::uint64_t>()));
        } else if (v.is_number_integer()) {
            const std::int64_t i = v.get<std::int64_t>();
            if (i >= std::int64_t(kIntMin) && i <= std::int64_t(kIntMax)) return SettingValue(std::int32_t(i));
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // 400.5 fails the trunc test. The range test must come before the cast, since
            // converting a double outside the int's range is undefined behaviour.
            if (std::isfinite(d) && d == std::trunc(d) && d >= kIntMin && d <= kIntMax)
                return SettingValue(std::int32_t(d));
        } else if (v.is_string()) {
            int n = 0;
            const std::string& text = v.get_ref<const std::string&>();
            // Writing the number again and comparing refuses other spellings: "0400" may read as
            // 400, but 400 is written "400".
            if (readWholeNumber(text, n) && std::to_string(n) == text) return SettingValue(std::int32_t(n));
        }
        return std::nullopt;
    }
    if (type == 1) {
        if (v.is_number_integer()) {
            // Above the signed 64-bit maximum the read below would wrap to a negative number.
            if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return std::nullopt;
            const std::int64_t i = v.get<std::int64_t>();
            const float f = float(i);
            // Converting there and back shows whether the float lost digits: 16777217 becomes
            // 16777216 and is refused. The 0x1p63 bound keeps the cast back defined, since an
            // integer just under 2^63 rounds up to 2^63, which no longer fits.
            if (std::fabs(f) < 0x1p63f && std::int64_t(f) == i) return SettingValue(f);
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            const float f = float(d);
            // 0.5 passes. 0.1 does not, because the double nearest to 0.1 is not a value a float
            // can hold.
            if (std::isfinite(f) && double(f) == d) return SettingValue(f);
        } else if (v.is_string()) {
            double d = 0;
            const std::string& text = v.get_ref<const std::string&>();
            if (readWholeNumber(text, d)) {
                const float f = float(d);
                // Two spellings are accepted, with and without the added ".0": "3" and "3.0" both
                // give 3, while "3.00" is refused.
                if (std::isfinite(f) && double(f) == d && (text == numberText(f) || text == floatText(f)))
                    return SettingValue(f);
            }
        }
    }
    return std::nullopt;
}

std::string valueText(const SettingValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return floatText(*f);
    return jsonText(std::get<std::string>(v));
}

// Keys written more than once. nlohmann keeps the last silently, so the parse watches the keys go
// by: twice at the top is a damaged file, twice among the entries (or inside one) a bad entry.
struct KeyWatch {
    std::vector<std::set<std::string>> seen;  // one set per open object
    std::vector<std::string> current;         // the key being read in each open object
    // The first repeated top-level key; one is enough to refuse the file.
    std::string topTwice;
    // Names of entries, even when the repeated key was found inside the entry.
    std::set<std::string> entriesTwice;

    // Objects push and pop one element on both stacks, so their size is the object level: 1 is the
    // document, 2 the entries object, 3 the inside of one entry. Arrays add no level.
    void event(json::parse_event_t e, const json& parsed) {
        if (e == json::parse_event_t::object_start) {
            seen.emplace_back();
            current.emplace_back();
        } else if (e == json::parse_event_t::object_end) {
            if (!seen.empty()) seen.pop_back();
            if (!current.empty()) current.pop_back();
        } else if (e == json::parse_event_t::key && !seen.empty() && parsed.is_string()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            const bool twice = !seen.back().insert(key).second;
            current.back() = key;
            const std::size_t level = seen.size();
            if (twice && level == 1 && topTwice.empty()) topTwice = key;
            const bool inEntries = level >= 2 && current[0] == "entries";
            // At level 2 the repeated key is itself the entry's name. Deeper down, the entry is
            // the key being read at level 2: "value" written twice inside "Coins" marks
            // current[1], which is "Coins".
            if (twice && inEntries) entriesTwice.insert(level == 2 ? key : current[1]);
        }
    }
};

}  // namespace

// Touches no file; load() does the first reading. path_ is built from dir_, not from the moved
// parameter, and so relies on dir_ being declared before it.
SettingsFile::SettingsFile(std::string dir, std::shared_ptr<FileIo> io, DeclaredKeyTypes declared)
    : dir_(std::move(dir)),
      path_((fs::path(dir_) / "settings.json").string()),
      io_(std::move(io)),
      declared_(std::move(declared)) {
    if (!io_) io_ = std::make_shared<PosixFileIo>();
}

// Fails on two scales. Damage to the whole file sets `damage` and leaves `values` empty; a bad
// entry only adds to the dropped lists and the others are kept. It neither logs nor touches the
// disk, so readFile and load decide what follows.
SettingsFile::Parsed SettingsFile::parse(std::string_view text, const DeclaredKeyTypes& declared) {
    Parsed out;
    // The callback sees each value's depth, so a file of nested arrays is refused before its
    // tree grows.
    KeyWatch keys;
    json::parser_callback_t guard = [&keys](int depth, json::parse_event_t event, json& parsed) {
        if (depth > kMaxDepth) throw TooDeep{};
        keys.event(event, parsed);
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
        // The parser's message goes into a single log line, so its line breaks become spaces.
        for (char& c : what)
            if (c == '\n' || c == '\r') c = ' ';
        out.damage = "not JSON: " + what;
        return out;
    }
    if (!doc.is_object()) {
        out.damage = std::string("not an object but ") + doc.type_name();
        return out;
    }
    if (!keys.topTwice.empty()) {
        out.damage = "the key " + jsonText(keys.topTwice) + " is written more than once";
        return out;
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_number_integer()) {
        out.damage = "no format version";
        return out;
    }
    // Any other version counts as damage, and load() then moves the file aside. Raising kFormat
    // without teaching this function the older layout would set aside every save already stored.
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
        std::optional<SettingValue> v;
        // Empty for a key with no declared type; its entry is then judged by its recorded type
        // alone.
        const std::optional<std::size_t> type = declared.typeOf(it.key());
        // The parser kept only the last of the repeated values and nothing tells which was meant,
        // so the entry is not read, and below it gets no exact conversion either.
        if (keys.entriesTwice.count(it.key())) {
            why = "is written more than once";
        } else {
            v = readEntry(it.value(), why);
            // An entry can be sound in itself and still wrong for its key. With Coins declared an
            // int, a recorded float 400.0 reads well, is turned away here, and exactAs then offers
            // the int 400.
            if (v && type && v->index() != *type) {
                why = std::string("is ") + kTypeWithArticle[v->index()] + ", but the key holds " + kTypeWithArticle[*type];
                v.reset();
            }
        }
        if (v) {
            values.emplace(it.key(), std::move(*v));
            continue;
        }
        // The three lists grow together, since repairEntries matches them by position.
        out.dropped.push_back("entry " + jsonText(it.key()) + " " + why);
        out.droppedKeys.push_back(it.key());
        out.exact.push_back(type && !keys.entriesTwice.count(it.key()) ? exactAs(it.value(), *type) : std::nullopt);
    }
    // Set only here, after every check on the whole file. An empty entries object gives an empty
    // map, which still counts as a good file.
    out.values = std::move(values);
    return out;
}

// Relies on floats being finite, because JSON has no number for NaN or infinity;
// Settings::setFloat refuses those before they reach the map.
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
    // With no entries the brace closes on its own line of text, giving "entries": {}.
    s += first ? "}\n}\n" : "\n  }\n}\n";
    return s;
}

// The split between Damaged and Unreadable matters to load(): damaged files are moved aside and
// replaced, while an unreadable one may hold good data and turns saving off. ENOENT alone leaves
// the state at Missing.
SettingsFile::FileRead SettingsFile::readFile(const std::string& file) {
    FileRead r;
    // Non-blocking, so a FIFO in place of the file opens at once and is refused below. No link
    // followed: a save linked to a file elsewhere would adopt that file, and the backup made
    // from it would be a link too.
    const int fd = io_->open(file, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0);
    if (fd < 0) {
        // Kept at once, because lstat below may overwrite errno.
        const int err = errno;
        struct stat st{};
        // O_NOFOLLOW reports a link as ELOOP, but a loop of links in the folder's path gives the
        // same error, so lstat confirms that the file itself is the link.
        if (err == ELOOP && ::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            r.state = Read::Damaged;
            r.damage = "a symbolic link, not followed";
        } else if (err != ENOENT) {
            r.state = Read::Unreadable;
            r.damage = std::strerror(err);
        }
        return r;
    }
    struct stat st{};
    // Asked of the open descriptor, so type and size belong to the file that is read even if the
    // name changes hands meanwhile. The size is checked before the buffer is allocated.
    if (io_->fstat(fd, st) != 0) {
        r.state = Read::Unreadable;
        r.damage = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.damage = "not a regular file";
    } else if (std::uint64_t(st.st_size) > kMaxBytes) {
        r.damage = std::to_string(std::uint64_t(st.st_size) >> 20) + " MB, over the 64 MB limit";
    } else {
        r.text.resize(std::size_t(st.st_size));
        std::size_t got = 0;
        while (got < r.text.size()) {
            const long n = io_->read(fd, r.text.data() + got, r.text.size() - got);
            if (n < 0) {
                r.state = Read::Unreadable;
                r.damage = std::strerror(errno);
                break;
            }
            // The file got shorter after fstat; the text is cut to what was read and parse judges
            // it.
            if (n == 0) break;
            got += std::size_t(n);
        }
        r.text.resize(got);
    }
    io_->close(fd);
    if (r.state == Read::Unreadable) return r;
    if (r.damage.empty() && r.text.empty()) r.damage = "empty";
    if (!r.damage.empty()) {
        r.state = Read::Damaged;
        return r;
    }
    r.parsed = parse(r.text, declared_);
    if (!r.parsed.values) {
        r.state = Read::Damaged;
        r.damage = std::move(r.parsed.damage);
        return r;
    }
    r.state = Read::Ok;
    r.values = std::move(*r.parsed.values);
    return r;
}

std::string SettingsFile::asideName(const std::string& file) const {
    std::string aside = file + ".damaged-" + stamp();
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name. The
    // second try ends in -2, the next in -3.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = file + ".damaged-" + stamp() + "-" + std::to_string(n);
    return aside;
}

// A failed rename is only logged: load() goes on with the fallback either way.
void SettingsFile::moveAside(const std::string& file, const std::string& why, const std::string& fallback) {
    const std::string aside = asideName(file);
    const std::string name = fs::path(file).filename().string();
    if (io_->rename(file, aside) != 0) {
        Log::error("settings: " + name + " is damaged (" + why + ") and could not be moved aside (" +
                   std::strerror(errno) + "); " + fallback);
        return;
    }
    Log::error("settings: " + name + " is damaged (" + why + "); moved to " + fs::path(aside).filename().string() +
               "; " + fallback);
}

// A file that loaded with entries dropped stays in use, so a copy of its bytes is what is kept.
void SettingsFile::keepCopy(const FileRead& read, const std::string& file) {
    const std::string name = fs::path(file).filename().string();
    const std::string aside = asideName(file);
    // Written from the bytes already in memory, so the copy is exactly what was parsed. O_EXCL
    // keeps it from replacing an existing file.
    const int fd = io_->open(aside, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    bool ok = fd >= 0;
    for (std::size_t done = 0; ok && done < read.text.size();) {
        const long n = io_->write(fd, read.text.data() + done, read.text.size() - done);
        // A short write continues from where it stopped; a write of 0 bytes counts as failure, or
        // the loop would not end.
        if (n <= 0) ok = false;
        else done += std::size_t(n);
    }
    if (ok && io_->fsync(fd) != 0) ok = false;
    if (fd >= 0 && io_->close(fd) != 0) ok = false;
    if (!ok) {
        // A partial copy is removed so that it can't be taken for a whole one.
        if (fd >= 0) io_->unlink(aside);
        Log::error("settings: " + name + " had entries dropped and no copy of it could be kept: " +
                   std::strerror(errno));
        return;
    }
    Log::warning("settings: " + name + " had entries dropped; a copy is kept as " +
                 fs::path(aside).filename().string());
}

// Nothing clears refusal_ once it is set, so every later save() returns false with this text. The
// returned values are the backup's, or none.
SettingMap SettingsFile::refuseSaves(const std::string& file, const std::string& error, const FileRead* fallback) {
    const std::string name = fs::path(file).filename().string();
    refusal_ = "cannot read " + name + " (" + error + "); saving is off for this run so it is not overwritten";
    Log::error("settings: " + refusal_ + (fallback ? "; playing on the backup's values" : ""));
    return fallback ? fallback->values : SettingMap{};
}

void SettingsFile::removeLeftovers() {
    // Temporary files of a run that was killed part way through a save.
    const std::string name = fs::path(path_).filename().string();
    // These must match the names made by tempPrefix() and by updateBackup(); a change there
    // without one here leaves stale files behind.
    const std::string prefixes[] = {name + ".tmp-", name + ".bak.new-"};
    std::error_code ec;
    // Collected first and deleted after the walk, because removing files during a directory
    // iteration leaves it unspecified what the iterator still shows.
    std::vector<std::string> stale;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        for (const auto& prefix : prefixes)
            if (entry.rfind(prefix, 0) == 0) stale.push_back(it->path().string());
    }
    for (const auto& file : stale) io_->unlink(file);
}

SettingMap SettingsFile::load() {
    removeLeftovers();
    FileRead main = readFile(path_);
    // The usual case: nothing was lost, so the backup is not even opened.
    if (main.state == Read::Ok && main.parsed.dropped.empty()) return std::move(main.values);
    if (main.state == Read::Unreadable) {
        // Saving is off in any case, but the player still gets the backup's values for this run
        // when it loads.
        FileRead backup = readFile(backupPath());
        return refuseSaves(path_, main.damage, backup.state == Read::Ok ? &backup : nullptr);
    }

    FileRead backup = readFile(backupPath());
    if (backup.state == Read::Unreadable) {
        // Wanted for the entries main could not give, or in its place: neither is written now.
        repairEntries(main, nullptr, "settings.json");
        // The returned map is ignored on purpose, since main's own values are what this run uses.
        // Saving stops because a later save would replace the backup, which may hold the entries
        // main lost.
        refuseSaves(backupPath(), backup.damage, nullptr);
        return std::move(main.values);
    }
    if (main.state == Read::Ok) {
        // Some entries did not read: the backup's good ones stand in for them.
        repairEntries(main, backup.state == Read::Ok ? &backup : nullptr, "settings.json");
        keepCopy(main, path_);
        // The file on disk is the one with bad entries, so the next save must not make it the
        // backup.
        keepBackup_ = true;
        return std::move(main.values);
    }

    const char* fallback = backup.state == Read::Ok ? "using the backup" : "starting from defaults";
    // A missing main file has nothing to move. With neither file present, as on a first start,
    // nothing is logged and the map is empty.
    if (main.state == Read::Damaged) moveAside(path_, main.damage, fallback);
    else if (backup.state == Read::Ok) Log::warning("settings: no settings.json; using the backup");
    if (backup.state == Read::Damaged) moveAside(backupPath(), backup.damage, "starting from defaults");
    if (backup.state != Read::Ok) return {};
    if (!backup.parsed.dropped.empty()) {
        repairEntries(backup, nullptr, "settings.json.bak");
        keepCopy(backup, backupPath());
    }
    // keepBackup_ is not needed here: once settings.json is gone, updateBackup finds nothing to
    // link and leaves the backup in place.
    return std::move(backup.values);
}

void SettingsFile::repairEntries(FileRead& read, const FileRead* backup, const std::string& name) {
    const Parsed& p = read.parsed;
    for (std::size_t i = 0; i < p.dropped.size(); ++i) {
        const std::string& key = p.droppedKeys[i];
        std::string outcome = "; dropped";
        // The backup comes first because its value was stored for this key and passed the same
        // type check. Without a backup the iterator is a mere placeholder, and the second
        // condition keeps it from being used.
        if (auto it = backup ? backup->values.find(key) : read.values.end(); backup && it != backup->values.end()) {
            read.values.insert_or_assign(key, it->second);
            outcome = "; taken from the backup";
        } else if (i < p.exact.size() && p.exact[i]) {
            read.values.insert_or_assign(key, *p.exact[i]);
            outcome = std::string("; read as the ") + kTypeNames[p.exact[i]->index()] + " " + valueText(*p.exact[i]);
        }
        Log::warning("settings: " + name + ": " + p.dropped[i] + outcome);
    }
}

std::string SettingsFile::uniqueSuffix() {
    // Process id and a count shared by every file object of the process.
    static std::atomic<unsigned> serial{0};
    // The third name made by process 812 ends in 812-3. The counter is atomic, so two threads
    // can't draw the same number.
    return std::to_string(::getpid()) + "-" + std::to_string(++serial);
}

// O_EXCL with O_NOFOLLOW: a file or a link planted at the name is never written through.
int SettingsFile::createExclusive(const std::string& prefix, std::string& created) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        created = prefix + uniqueSuffix();
        const int fd = io_->open(created, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        // Only a taken name is worth another try; any other error returns at once with errno set
        // for the caller's message.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool SettingsFile::copyFile(const std::string& from, const std::string& to) {
    const int in = io_->open(from, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0);
    if (in < 0) return false;
    std::string bytes;
    char buf[4096];
    long n;
    while ((n = io_->read(in, buf, sizeof buf)) > 0) bytes.append(buf, std::size_t(n));
    io_->close(in);
    if (n < 0) return false;
    // The source is read to its end before the target is created, so a read error leaves no file
    // behind. A failed write does leave a partial one, which updateBackup unlinks.
    const int out = io_->open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (out < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const long w = io_->write(out, bytes.data() + done, bytes.size() - done);
        if (w <= 0) ok = false;
        else done += std::size_t(w);
    }
    if (ok && io_->fsync(out) != 0) ok = false;
    if (io_->close(out) != 0) ok = false;
    return ok;
}

void SettingsFile::updateBackup() {
    // A hard link keeps the current file's bytes under the backup name without copying them;
    // the rename then replaces the old backup in one step.
    const std::string pending = backupPath() + ".new-" + uniqueSuffix();
    // A link can't replace an existing file, so it is made under a fresh name first. Failures in
    // this function are only warnings: the save goes on and the old backup stays.
    if (io_->link(path_, pending) != 0) {
        // A file system without hard links (the browser's) gets a copy of the bytes instead.
        const bool noLinks = errno == EMLINK || errno == ENOSYS || errno == EOPNOTSUPP;
        if (!noLinks) {
            // ENOENT means there is no settings.json yet, as at the first save, so there is
            // nothing to back up.
            if (errno != ENOENT) Log::warning("settings: backup not updated: " + sysError("link", path_));
            return;
        }
        if (!copyFile(path_, pending)) {
            if (errno != ENOENT) Log::warning("settings: backup not updated: " + sysError("copy", path_));
            io_->unlink(pending);
            return;
        }
    }
    if (io_->rename(pending, backupPath()) != 0) {
        Log::warning("settings: backup not updated: " + sysError("rename", pending));
        io_->unlink(pending);
    }
}

// The order carries the guarantee: the temporary file is complete and synced before the backup or
// the main file is touched, so a failure up to then leaves both as they were.
bool SettingsFile::save(const SettingMap& values, std::string& error) {
    if (!refusal_.empty()) {
        error = refusal_;
        return false;
    }
    const std::string text = serialise(values);
    std::string temp;
    const int fd = createExclusive(tempPrefix(), temp);
    // Messages name the temporary file by its stem: its suffix says nothing to a reader.
    const std::string shown = path_ + ".tmp";
    if (fd < 0) {
        error = sysError("create", shown);
        return false;
    }
    // `why` is built before this runs, so the errno in it comes from the failed call and not from
    // the close or unlink here.
    auto fail = [&](std::string why, bool closeFd) {
        error = std::move(why);
        if (closeFd) io_->close(fd);
        io_->unlink(temp);
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const long n = io_->write(fd, text.data() + done, text.size() - done);
        if (n < 0) return fail(sysError("write", shown), true);
        if (n == 0) {
            // A write that returns 0 sets no errno, so the message is given the error for a full
            // disk.
            errno = ENOSPC;
            return fail(sysError("write", shown), true);
        }
        done += std::size_t(n);
    }
    // Without this sync the rename could reach the disk before the data, and a power cut would
    // leave settings.json naming an incomplete file.
    if (io_->fsync(fd) != 0) return fail(sysError("fsync", shown), true);
    // After a failed close the descriptor must not be closed again, hence false.
    if (io_->close(fd) != 0) return fail(sysError("close", shown), false);
    // A file that loaded with entries dropped never becomes the backup.
    if (!keepBackup_) updateBackup();
    if (io_->rename(temp, path_) != 0) return fail(sysError("rename", shown), false);
    // Cleared only once the rename has worked, so a retry after a failed save still spares the
    // backup. From here on the file on disk is whole and may become the next backup.
    keepBackup_ = false;
    if (io_->fsyncDir(dir_) != 0) {
        // The new file is in place but may not survive a power cut; the caller saves again.
        error = sysError("fsync folder of", path_);
        return false;
    }
    return true;
}

}  // namespace vt
