/*
 * Checks what the settings store makes of a damaged, cut, oversized or missing file, and when the
 * backup is replaced. Most cases write raw bytes into a temporary folder, open a store on it as at
 * program start, and compare the loaded values, the log lines and the files left behind. Expected
 * file contents come from the same serialiser that saving uses, so they are compared byte for
 * byte. The log capture has to exist before the load, because the number of lines is part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// One value of each type an entry can record: int, float and string.
SettingMap goodState() {
    return {{"BusTotalCoins", std::int32_t(250)}, {"MasterVolume", 0.8f}, {"ControlType", std::string("Steer")}};
}

// Loads the folder as the program does at start.
SettingMap loadDir(const TempDir& dir) {
    // The map is returned by value, since the store goes away with this world when the function
    // ends.
    World world;
    return world.addService(std::make_unique<Settings>(world, dir.path())).values();
}

// Matches on the start of the name only, as the rest varies. With ".damaged-" right after the
// name, a search for settings.json does not pick up copies of settings.json.bak.
std::vector<std::string> damagedCopies(const TempDir& dir, const std::string& of) {
    std::vector<std::string> out;
    for (const auto& name : dir.entries())
        if (name.rfind(of + ".damaged-", 0) == 0) out.push_back(name);
    return out;
}

struct Damage {
    const char* name;
    // A std::string rather than a C string, so the row of 4096 NUL bytes keeps its length.
    std::string bytes;
};

// Each row must make the whole file unusable. A fault inside a single entry that only costs that
// entry belongs in the dropped-entry test below.
std::vector<Damage> damageTable() {
    // The brackets balance, 200,000 bytes in all. A parser that recursed once per level without a
    // limit could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    return {
        {"empty", ""},
        {"all NUL bytes", std::string(4096, '\0')},
        {"binary garbage", "\xff\xfe\x00\x01garbage"},
        {"an array", "[1, 2, 3]"},
        {"a number", "42"},
        {"a text", "\"settings\""},
        {"null", "null"},
        {"100,000 nested arrays", deep},
        {"nested too deep inside an entry",
         R"({"format": 1, "entries": {"a": {"type": "int", "value": )" + std::string(40, '[') + std::string(40, ']') + "}}}"},
        {"no format version", R"({"entries": {}})"},
        {"a later format version", R"({"format": 2, "entries": {}})"},
        {"entries not an object", R"({"format": 1, "entries": []})"},
        {"a number beyond any double", R"({"format": 1, "entries": {"x": {"type": "float", "value": 1e999}}})"},
        {"two documents", R"({"format": 1, "entries": {}} {})"},
        {"the entries written twice",
         R"({"format": 1, "entries": {"BusTotalCoins": {"type": "int", "value": 400}}, "entries": {}})"},
    };
}

// Whatever is wrong with the file, one line is logged, the file is kept aside byte for byte,
// and the backup (else the defaults) is what the game sees.
void expectRecovery(const std::string& bytes, bool withBackup, const char* what) {
    SCOPED_TRACE(std::string(what) + (withBackup ? ", with a backup" : ", no backup"));
    TempDir dir;
    // Used here for its paths only; loadDir opens a store of its own on the same folder.
    SettingsFile file(dir.path(), nullptr);
    if (withBackup) writeBytes(file.backupPath(), SettingsFile::serialise(goodState()));
    writeBytes(file.path(), bytes);

    LogCapture log;
    const SettingMap loaded = loadDir(dir);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("settings.json is damaged ("), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(withBackup ? "using the backup" : "starting from defaults"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(loaded, withBackup ? goodState() : SettingMap{});

    // The file was moved, not copied: the name is free again and the bytes now live under the
    // damaged name.
    EXPECT_FALSE(fs::exists(file.path()));
    const auto aside = damagedCopies(dir, "settings.json");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(dir.file(aside[0])), bytes);
    // Recovery only reads the backup, so it must still be there unchanged for a later start.
    if (withBackup) {
        EXPECT_EQ(SettingsFile::serialise(goodState()), readBytes(file.backupPath()));
    }
}

TEST(SettingsFileDamage, aDamagedFileIsMovedAsideAndTheBackupOrTheDefaultsUsed) {
    for (const Damage& d : damageTable()) {
        expectRecovery(d.bytes, true, d.name);
        expectRecovery(d.bytes, false, d.name);
    }
}

TEST(SettingsFileDamage, aFileCutShortAnywhereIsDamaged) {
    const std::string whole = SettingsFile::serialise(goodState());
    // The last byte is the closing newline: without it the file is still whole.
    for (std::size_t cut = 0; cut + 1 < whole.size(); ++cut) {
        // For a text of 100 bytes this tries lengths 0 to 98; length 99 would lose only the
        // newline.
        auto parsed = SettingsFile::parse(whole.substr(0, cut));
        EXPECT_FALSE(parsed.values.has_value()) << "cut at " << cut;
    }
    // The loop asks only the parser, so one cut also goes through the full load and recovery.
    expectRecovery(whole.substr(0, whole.size() / 2), true, "cut in half");
}

TEST(SettingsFileDamage, anOversizedFileIsRefusedUnread) {
    TempDir dir;
    SettingsFile file(dir.path(), nullptr);
    writeBytes(file.backupPath(), SettingsFile::serialise(goodState()));
    writeBytes(file.path(), "");
    // Grows the empty file to one byte over the limit, the smallest size that must be refused,
    // without writing 64 MB.
    ASSERT_EQ(::truncate(file.path().c_str(), off_t(SettingsFile::kMaxBytes + 1)), 0);  // sparse
    LogCapture log;
    EXPECT_EQ(loadDir(dir), goodState());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("over the 64 MB limit"), std::string::npos) << log.lines()[0];
    const auto aside = damagedCopies(dir, "settings.json");
    ASSERT_EQ(aside.size(), 1u);
    // The size stands in for the content, which saves reading the large file back.
    EXPECT_EQ(fs::file_size(dir.file(aside[0])), SettingsFile::kMaxBytes + 1);
}

TEST(SettingsFileDamage, aDamagedBackupGoesAsideTooAndTheDefaultsAreUsed) {
    TempDir dir;
    SettingsFile file(dir.path(), nullptr);
    writeBytes(file.path(), "{\"format\": 1, \"entr");
    writeBytes(file.backupPath(), std::string(64, '\0'));
    LogCapture log;
    EXPECT_EQ(loadDir(dir), SettingMap{});
    // The order matters: the main file is tried first, and the backup is opened only once that has
    // failed.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("settings.json is damaged"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("settings.json.bak is damaged"), std::string::npos);
    EXPECT_EQ(damagedCopies(dir, "settings.json").size(), 1u);
    EXPECT_EQ(damagedCopies(dir, "settings.json.bak").size(), 1u);
}

// Damage inside one entry costs only that entry. The document itself is well formed, so neither
// the backup nor the defaults come into play.
TEST(SettingsFileDamage, anEntryThatDoesNotHoldItsRecordedTypeIsDroppedAndTheRestKept) {
    struct Bad {
        const char* key;
        const char* entry;
    };
    // The number rows sit just past the edges: 2147483648 is one above the largest 32-bit int and
    // -2147483649 one below the smallest, while 1e39 fits a double but not a float, whose largest
    // value is about 3.4e38. A whole float such as 3.0 is refused as an int, yet a plain 3 is
    // accepted as a float.
    const Bad bad[] = {
        {"intAsText", R"({"type": "int", "value": "12"})"},
        {"intAsFraction", R"({"type": "int", "value": 1.5})"},
        {"intAsWholeFloat", R"({"type": "int", "value": 3.0})"},
        {"intTooBig", R"({"type": "int", "value": 2147483648})"},
        {"intTooSmall", R"({"type": "int", "value": -2147483649})"},
        {"intHuge", R"({"type": "int", "value": 18446744073709551615})"},
        {"intAsBool", R"({"type": "int", "value": true})"},
        {"floatNaNText", R"({"type": "float", "value": "NaN"})"},
        {"floatInfinityText", R"({"type": "float", "value": "Infinity"})"},
        {"floatNull", R"({"type": "float", "value": null})"},
        {"floatBeyondFloat", R"({"type": "float", "value": 1e39})"},
        {"floatBeyondFloatNegative", R"({"type": "float", "value": -1e39})"},
        {"textAsNumber", R"({"type": "string", "value": 5})"},
        {"textAsArray", R"({"type": "string", "value": ["a"]})"},
        {"unknownType", R"({"type": "bool", "value": true})"},
        {"noType", R"({"value": 1})"},
        {"noValue", R"({"type": "int"})"},
        {"notAnEntry", "7"},
    };
    std::string text = R"({"format": 1, "entries": {)"
                       R"("minInt": {"type": "int", "value": -2147483648}, )"
                       R"("floatFromWholeNumber": {"type": "float", "value": 3}, )"
                       R"("emptyText": {"type": "string", "value": ""})";
    // Every bad entry brings its own leading comma, so the good ones have to come first.
    for (const Bad& b : bad) text += std::string(", \"") + b.key + "\": " + b.entry;
    text += "}, \"comment\": \"other top-level keys are ignored\"}";

    TempDir dir;
    SettingsFile file(dir.path(), nullptr);
    writeBytes(file.path(), text);
    LogCapture log;
    const SettingMap loaded = loadDir(dir);
    const SettingMap expected = {{"minInt", std::int32_t(-2147483648)},
                                 {"floatFromWholeNumber", 3.0f},
                                 {"emptyText", std::string()}};
    EXPECT_EQ(loaded, expected);
    // One line per entry, and one for the copy kept of the file as it was.
    ASSERT_EQ(log.lines().size(), std::size(bad) + 1);
    // The closing quote is part of the search, so floatBeyondFloat does not also count the line
    // about floatBeyondFloatNegative.
    for (const Bad& b : bad) EXPECT_EQ(log.count(std::string("entry \"") + b.key + "\""), 1u) << b.key;
    EXPECT_EQ(log.count("; dropped"), std::size(bad));
    EXPECT_EQ(readBytes(file.path()), text);  // the file stays where it is until the next save
    const auto aside = damagedCopies(dir, "settings.json");
    ASSERT_EQ(aside.size(), 1u);
    // The copy preserves the dropped entries, which the next save would otherwise erase for good.
    EXPECT_EQ(readBytes(dir.file(aside[0])), text);
    EXPECT_EQ(log.count("a copy is kept as " + aside[0]), 1u);
}

// Saves twice through SettingsFile directly: the first save has nothing to back up, and the second
// turns the first file, with 250 coins, into the backup while the new one holds 300.
TEST(SettingsFileBackup, theBackupIsThePreviousGoodFile) {
    TempDir dir;
    SettingsFile file(dir.path(), nullptr);
    std::string error;
    SettingMap first = goodState();
    SettingMap second = first;
    second["BusTotalCoins"] = std::int32_t(300);
    ASSERT_TRUE(file.save(first, error)) << error;
    EXPECT_FALSE(fs::exists(file.backupPath()));  // nothing before the first save
    ASSERT_TRUE(file.save(second, error)) << error;
    EXPECT_EQ(readBytes(file.path()), SettingsFile::serialise(second));
    EXPECT_EQ(readBytes(file.backupPath()), SettingsFile::serialise(first));
    // The exact list also shows that no temporary file stays behind.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"settings.json", "settings.json.bak"}));

    // With the file gone the backup is used, and says so.
    fs::remove(file.path());
    LogCapture log;
    EXPECT_EQ(loadDir(dir), first);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"settings: no settings.json; using the backup"});
}

// Loading moves the garbage aside, so the save finds no settings.json to turn into a backup. Were
// it still in place, it could replace the only good copy.
TEST(SettingsFileBackup, afterRecoveringFromTheBackupTheNextSaveKeepsIt) {
    TempDir dir;
    SettingsFile file(dir.path(), nullptr);
    writeBytes(file.backupPath(), SettingsFile::serialise(goodState()));
    writeBytes(file.path(), "garbage");
    LogCapture log;
    World world;
    Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
    s.setInt("lockFrom", 3);
    // The changed value is written by the world's step; no flush is called.
    world.step(0.016);
    EXPECT_EQ(readBytes(file.backupPath()), SettingsFile::serialise(goodState()));
    SettingMap now = goodState();
    now["lockFrom"] = std::int32_t(3);
    // The new file holds the three recovered values plus lockFrom, so the recovered state was
    // carried into the save.
    EXPECT_EQ(readBytes(file.path()), SettingsFile::serialise(now));
}

}  // namespace
}  // namespace vt::test
