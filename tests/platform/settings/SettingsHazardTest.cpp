// What a hostile folder can do to the save: a file that cannot be read, an entry that cannot be
// read, a link planted at a temporary name, a FIFO or a device in place of the file, a second
// game on the same folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "FaultyFileIo.hpp"
#include "TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/DataDirLock.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// The two maps differ in both keys they share, so a read of 5 or 6, 300 or 400, tells which file a
// value came from. SelectedBus is in kNewer alone and stands for a key the backup cannot give
// back.
const SettingMap kOlder = {{"lockFrom", std::int32_t(5)}, {"BusTotalCoins", std::int32_t(300)}};
const SettingMap kNewer = {
    {"lockFrom", std::int32_t(6)}, {"BusTotalCoins", std::int32_t(400)}, {"SelectedBus", std::int32_t(2)}};

// settings.json holds kNewer, its backup kOlder.
void saveTwice(const TempDir& dir) {
    SettingsFile file(dir.path(), nullptr);
    std::string error;
    // The order matters: the second save is what turns the first into settings.json.bak. ASSERT_*
    // needs a function returning void, so failures are reported here rather than through a result.
    ASSERT_TRUE(file.save(kOlder, error)) << error;
    ASSERT_TRUE(file.save(kNewer, error)) << error;
}

// Every regular file of the folder, by name, with its bytes.
std::map<std::string, std::string> snapshot(const TempDir& dir) {
    // The kind is asked with symlink_status, so a link is left out even when it points at a
    // regular file.
    std::map<std::string, std::string> out;
    for (const auto& name : dir.entries())
        if (fs::is_regular_file(fs::symlink_status(dir.file(name)))) out[name] = readBytes(dir.file(name));
    return out;
}

// A run that changes progress on several frames and at quit.
void playAndQuit(World& world, Settings& s) {
    // The last change is made after the flush and left pending, so tearing down the World still
    // finds something it could write. The flush must report false, as this is only played with
    // saving off.
    s.setInt("BusTotalCoins", 9999);
    world.step(0.016);
    s.setInt("lockFrom", 19);
    world.step(0.016);
    world.step(0.016);
    EXPECT_FALSE(s.flush());
    s.setInt("SelectedBus", 7);
}

// The fault is injected into the load, then a whole run is played on top of it. The folder must
// hold the same bytes after the World is gone as it did before the load.
TEST(SettingsUnreadable, aSaveThatExistsButCannotBeReadIsNeverWrittenOverAndSavingIsOffForTheRun) {
    struct Case {
        const char* name;
        FileOp op;
        int err;
        int skip;        // calls of that kind let through first
        bool badEntry;   // settings.json has an entry only the (unreadable) backup could give
        const char* line;
    };
    // With skip 0 the first call of that kind fails, which is the one on settings.json. In the
    // last case skip is 1: the open of settings.json passes and the next one, of the backup, gets
    // EACCES, so the expected line names the .bak file.
    const Case cases[] = {
        {"no permission to open it", FileOp::Open, EACCES, 0, false, "cannot read settings.json (Permission denied)"},
        {"an I/O error opening it", FileOp::Open, EIO, 0, false, "cannot read settings.json (Input/output error)"},
        {"a link loop", FileOp::Open, ELOOP, 0, false, "cannot read settings.json (Too many levels of symbolic links)"},
        {"no descriptor left", FileOp::Open, EMFILE, 0, false, "cannot read settings.json (Too many open files)"},
        {"its size cannot be read", FileOp::Fstat, EIO, 0, false, "cannot read settings.json (Input/output error)"},
        {"an I/O error reading it", FileOp::Read, EIO, 0, false, "cannot read settings.json (Input/output error)"},
        {"the backup cannot be opened for a bad entry", FileOp::Open, EACCES, 1, true,
         "cannot read settings.json.bak (Permission denied)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        saveTwice(dir);
        if (c.badEntry) {
            std::string text = readBytes(dir.file("settings.json"));
            const std::string good = R"("lockFrom": {"type": "int", "value": 6})";
            // This guards the replace below: if the serialised form ever changes, find gives npos
            // and replace would throw instead of failing with a clear message.
            ASSERT_NE(text.find(good), std::string::npos);
            // Only the quotes around 6 are added, so the file is still valid JSON and just this
            // one entry is bad. That is what sends the load to the backup.
            text.replace(text.find(good), good.size(), R"("lockFrom": {"type": "int", "value": "6"})");
            writeBytes(dir.file("settings.json"), text);
        }
        // Taken after the edit above and before the load, so a bad entry counts as part of what
        // must survive.
        const auto before = snapshot(dir);
        auto io = std::make_shared<FaultyFileIo>();
        // Armed only now, and given only to the Settings below; saveTwice ran without it, so skip
        // counts from the first call of the load.
        io->fail(c.op, c.err, c.skip);
        {
            LogCapture log;
            World world;
            Settings& s = world.addService(std::make_unique<Settings>(world, dir.path(), io));
            // Fatal, so the messages below may call back() on a log known to hold a line.
            ASSERT_EQ(log.count("saving is off for this run"), 1u);
            EXPECT_EQ(log.count(c.line), 1u) << log.lines().back();
            EXPECT_EQ(log.lines().size(), c.badEntry ? 2u : 1u);  // the dropped entry has its own line
            EXPECT_NE(s.savingOff().find(c.line), std::string::npos) << s.savingOff();
            // Play goes on with what could be read: the backup when the file itself could not be.
            if (c.badEntry) EXPECT_EQ(s.getInt("BusTotalCoins"), 400);
            else EXPECT_EQ(s.values(), kOlder);
            // Cleared so that the next check sees only what play adds: the refusal is told once at
            // the load and not again on each frame or flush.
            log.clear();
            playAndQuit(world, s);
            // A gtest message is evaluated only when its check fails, so front() is reached only
            // when there is a line to show.
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        }
        // Compared after the inner block, whose end destroys the World and its Settings, so a
        // write at quit would show up too.
        EXPECT_EQ(snapshot(dir), before);
        // The snapshot leaves out links and other kinds, so the count of names is compared as
        // well; a stray one would make it larger.
        EXPECT_EQ(dir.entries().size(), before.size());
    }
}

// A link in the save's place is never followed: a file elsewhere is not adopted as progress,
// and the backup made from it is not a link too. It goes aside as a damaged file does.
TEST(SettingsLink, aLinkInPlaceOfTheSaveIsMovedAsideUnfollowedAndTheBackupUsed) {
    struct Case {
        const char* name;
        bool elsewhere;      // to the rich file outside the folder
        const char* target;  // else this, in the folder
    };
    const Case cases[] = {
        {"a link to a file elsewhere", true, ""},
        {"a link to nothing", false, "nothing.json"},
        {"a link to itself", false, "settings.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        saveTwice(dir);
        // A sibling of the temporary folder, not a file in it, which is why it is removed by hand
        // at the end of the case.
        const std::string outside = dir.path() + "-outside.json";
        const SettingMap rich = {{"BusTotalCoins", std::int32_t(9999)}, {"lockFrom", std::int32_t(19)}};
        // A well-formed save with more progress than either of the folder's own. Its content gives
        // no ground for refusing it, so only the link can, and adopting it would show at once as
        // 9999 coins.
        writeBytes(outside, SettingsFile::serialise(rich));
        fs::remove(dir.file("settings.json"));
        // A relative target is resolved from the link's own folder, so the target "settings.json"
        // makes the link point at itself.
        fs::create_symlink(c.elsewhere ? outside : std::string(c.target), dir.file("settings.json"));
        {
            LogCapture log;
            World world;
            Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
            EXPECT_EQ(s.values(), kOlder) << "the backup, not what the link points at";
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_NE(log.lines()[0].find("settings.json is damaged (a symbolic link, not followed)"), std::string::npos)
                << log.lines()[0];
            // Unlike a file that cannot be read, a link moved aside leaves nothing in place that a
            // save could destroy, so saving stays on.
            EXPECT_TRUE(s.savingOff().empty()) << s.savingOff();
            // Two saves are needed: the first puts a new settings.json in place, and the second
            // makes that file the backup. A link still standing there would end up as
            // settings.json.bak.
            s.setInt("BusTotalCoins", 310);
            EXPECT_TRUE(s.flush());
            s.setInt("BusTotalCoins", 320);
            EXPECT_TRUE(s.flush());
        }
        // symlink_status looks at the name itself. Plain is_regular_file(path) would follow a link
        // and accept one that points at a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("settings.json"))));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("settings.json.bak"))));
        EXPECT_EQ(readBytes(outside), SettingsFile::serialise(rich)) << "the file elsewhere is left as it was";
        // rfind with position 0 is a test for the prefix. is_symlink does not follow, so the links
        // to nothing and to themselves are counted as well.
        std::size_t asideLinks = 0;
        for (const auto& name : dir.entries())
            if (name.rfind("settings.json.damaged-", 0) == 0 && fs::is_symlink(dir.file(name))) ++asideLinks;
        EXPECT_EQ(asideLinks, 1u) << "the link itself is kept aside";
        fs::remove(outside);
    }
}

// Each case spoils one entry of settings.json, loads and saves twice, then starts two more runs.
// The repair has to last: the value found at the first load must be the one later runs read, with
// nothing left to complain about.
TEST(SettingsBadEntry, anUnreadableEntryComesFromTheBackupAndTheGoodBackupOutlivesTheNextRuns) {
    struct Case {
        const char* name;
        const char* key;
        const char* entry;
        // -1 is the default handed to getInt, so it stands for a key that is absent after the
        // load.
        std::int32_t expected;  // after the load
        const char* line;
    };
    // lockFrom is 5 in the backup, so 5 proves the value came from there, neither from the 6 first
    // written nor from a later 0. SelectedBus is not in the backup and can only be dropped.
    const Case cases[] = {
        {"a string where a number belongs", "lockFrom", R"({"type": "int", "value": "six"})", 5,
         "taken from the backup"},
        {"a kind the reader does not know", "lockFrom", R"({"type": "counter", "value": 6})", 5,
         "taken from the backup"},
        {"not an entry at all", "lockFrom", "[6]", 5, "taken from the backup"},
        {"a key the backup does not hold", "SelectedBus", R"({"type": "int", "value": "2"})", -1, "; dropped"},
        // The parser alone would keep the later one without a word.
        {"a key written twice", "lockFrom", R"({"type": "int", "value": 6}, "lockFrom": {"type": "int", "value": 0})",
         5, "written more than once; taken from the backup"},
        {"a member written twice", "lockFrom", R"({"type": "int", "value": 6, "value": 0})", 5,
         "written more than once; taken from the backup"},
        {"a key the backup does not hold, written twice", "SelectedBus",
         R"({"type": "int", "value": 2}, "SelectedBus": {"type": "int", "value": 0})", -1, "more than once; dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        saveTwice(dir);
        std::string text = readBytes(dir.file("settings.json"));
        const std::string good = std::string("\"") + c.key + "\": {\"type\": \"int\", \"value\": ";
        const auto at = text.find(good);
        ASSERT_NE(at, std::string::npos);
        // Replaces from the key's opening quote through the first closing brace after it. An entry
        // text may hold more than one entry: the "written twice" cases close the first object and
        // then repeat the key, giving "lockFrom": {... 6}, "lockFrom": {... 0}.
        text.replace(at, text.find('}', at) + 1 - at, std::string("\"") + c.key + "\": " + c.entry);
        writeBytes(dir.file("settings.json"), text);

        {
            LogCapture log;
            World world;
            Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
            EXPECT_EQ(s.getInt(c.key, -1), c.expected);
            // The sound entries of the damaged file are kept: 400 is from settings.json, where the
            // backup would give 300. One bad entry does not send the whole load to the backup.
            EXPECT_EQ(s.getInt("BusTotalCoins"), 400);
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_NE(log.lines()[0].find(std::string("entry \"") + c.key + "\""), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[1].find("a copy is kept"), std::string::npos) << log.lines()[1];
            // Two saves in this run: neither may make the bad file the backup.
            s.setInt("BusTotalCoins", 450);
            world.step(0.016);
            s.setInt("BusTotalCoins", 500);
            world.step(0.016);
        }
        std::vector<std::string> copies;
        for (const auto& name : dir.entries())
            if (name.rfind("settings.json.damaged-", 0) == 0) copies.push_back(name);
        // Exactly one copy although the run saved twice, and it holds the bytes as they were
        // before the load.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(dir.file(copies[0])), text);
        // After two saves both names hold files written by this run, so both must parse without a
        // dropped entry. Had the bad file been rotated into the backup, it would show here.
        for (const char* name : {"settings.json", "settings.json.bak"}) {
            const auto parsed = SettingsFile::parse(readBytes(dir.file(name)));
            ASSERT_TRUE(parsed.values) << name;
            EXPECT_TRUE(parsed.dropped.empty()) << name << ": " << parsed.dropped.front();
        }
        // The next two runs start clean and keep the progress.
        for (int run = 0; run < 2; ++run) {
            LogCapture log;
            World world;
            Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
            EXPECT_TRUE(log.lines().empty()) << log.lines().front();
            // A value recovered from the backup must by now be in the save itself, and a dropped
            // key must stay absent instead of coming back as some other value.
            EXPECT_EQ(s.getInt(c.key, -1), c.expected);
            EXPECT_EQ(s.getInt("BusTotalCoins"), 500);
            // The text differs between the runs so that both have something new to save.
            s.setString("ControlType", run == 0 ? "Gyro" : "Steer");
        }
    }
}

// SelectedBus and Other are left out on purpose: the tests below use them as keys without a
// declared type. Car is declared as a family, so it covers Car0, Car10 and so on, but not Car
// alone.
DeclaredKeyTypes declaredForTest() {
    DeclaredKeyTypes t;
    t.add(StoredKey<std::int32_t>{"BusTotalCoins", 0});
    t.add(StoredKey<std::int32_t>{"lockFrom", 0});
    t.add(StoredKey<float>{"MasterVolume", 0.5f});
    t.add(StoredKey<std::string_view>{"ControlType", "Dpad"});
    t.add(StoredKeyFamily<std::int32_t>{"Car", 0});
    return t;
}

TEST(SettingsDeclaredType, aKeyFamilyMemberIsItsPrefixAndAnIndexAsTheFamilyWritesIt) {
    // typeOf gives 0 for an int key, 1 for a float and 2 for a text, and an empty result for a key
    // it does not know. Empty and 0 must stay distinct, since 0 is a real type.
    const DeclaredKeyTypes t = declaredForTest();
    EXPECT_EQ(t.typeOf("MasterVolume"), 1u);
    EXPECT_EQ(t.typeOf("ControlType"), 2u);
    EXPECT_EQ(t.typeOf("Car0"), 0u);
    EXPECT_EQ(t.typeOf("Car10"), 0u);
    // These are near misses: no index, a leading zero, a sign, trailing or wrong characters, and
    // another letter case. Car01 is refused because the family writes index 1 as Car1, so one
    // index has one spelling.
    for (const char* other : {"Car", "Car01", "Car-1", "Car1x", "CarX", "car1", "Mastervolume", "Unknown"})
        EXPECT_FALSE(t.typeOf(other)) << other;
}

// A value stored under another type than its key's would read as the default, and the next save
// would write that over the progress. It is taken from the backup, else converted when nothing
// is lost, else kept aside in the file's copy; always with its own line.
TEST(SettingsDeclaredType, aValueOfAnotherTypeComesFromTheBackupOrConvertsExactlyOrIsKeptAsideNeverTheDefault) {
    struct Case {
        const char* name;
        const char* key;
        const char* entry;
        const char* backupEntry;      // nullptr: the backup does not hold the key
        std::optional<SettingValue> expected;  // empty: dropped, so a read gives the default
        const char* line;
    };
    using V = SettingValue;
    // The numbers sit at the edges of an exact conversion. 3e9 is above 2147483647, the largest
    // int32. 16777217 is 2^24 + 1, the first whole number a float cannot hold. "0400" is 400 in
    // value but not the text an int is written as. The backup's "300x" is no int either, so the
    // file's own 400.0 is converted instead.
    const Case cases[] = {
        {"a float where an int belongs, the backup good", "BusTotalCoins", R"({"type": "float", "value": 400})",
         R"({"type": "int", "value": 300})", V(std::int32_t(300)), "taken from the backup"},
        {"a whole float where an int belongs", "BusTotalCoins", R"({"type": "float", "value": 400})", nullptr,
         V(std::int32_t(400)), "read as the int 400"},
        {"a whole float, the backup of another type too", "BusTotalCoins", R"({"type": "float", "value": 400.0})",
         R"({"type": "string", "value": "300x"})", V(std::int32_t(400)), "read as the int 400"},
        {"an int's own text", "BusTotalCoins", R"({"type": "string", "value": "400"})", nullptr, V(std::int32_t(400)),
         "read as the int 400"},
        {"an int's text recorded as an int", "BusTotalCoins", R"({"type": "int", "value": "-7"})", nullptr,
         V(std::int32_t(-7)), "read as the int -7"},
        {"a fraction where an int belongs", "BusTotalCoins", R"({"type": "float", "value": 400.5})", nullptr,
         std::nullopt, "; dropped"},
        {"a number's text in another form", "BusTotalCoins", R"({"type": "string", "value": "0400"})", nullptr,
         std::nullopt, "; dropped"},
        {"a float past the int range", "BusTotalCoins", R"({"type": "float", "value": 3e9})", nullptr, std::nullopt,
         "; dropped"},
        {"the highest level as a float", "lockFrom", R"({"type": "float", "value": 3.0})", nullptr,
         V(std::int32_t(3)), "read as the int 3"},
        {"an int where a float belongs", "MasterVolume", R"({"type": "int", "value": 1})", nullptr, V(1.0f),
         "read as the float 1.0"},
        {"a float's own text", "MasterVolume", R"({"type": "string", "value": "0.25"})", nullptr, V(0.25f),
         "read as the float 0.25"},
        {"an int no float holds exactly", "MasterVolume", R"({"type": "int", "value": 16777217})", nullptr,
         std::nullopt, "; dropped"},
        {"a double no float holds exactly", "MasterVolume", R"({"type": "float", "value": 0.1})", nullptr, V(0.1f),
         ""},  // recorded as a float: read as the float it is, as every float entry is
        {"a number where a text belongs", "ControlType", R"({"type": "int", "value": 3})", nullptr, std::nullopt,
         "; dropped"},
        {"a family member as a float", "Car3", R"({"type": "float", "value": 1})", nullptr, V(std::int32_t(1)),
         "read as the int 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Written by hand because the entry's type must disagree with the declared one. The text
        // stops just after an opening quote, so the key, its closing quote and the entry are
        // appended to it.
        const std::string head = R"({"format": 1, "entries": {"SelectedBus": {"type": "int", "value": 2}, "Other": {"type": "float", "value": 2.5}, ")";
        const std::string text = head + c.key + "\": " + c.entry + "}}";
        writeBytes(dir.file("settings.json"), text);
        if (c.backupEntry) writeBytes(dir.file("settings.json.bak"), head + c.key + "\": " + c.backupEntry + "}}");
        // An empty line text marks the case where the recorded type is already right and the load
        // has nothing to repair or report.
        const bool repaired = *c.line != 0;
        {
            LogCapture log;
            World world;
            Settings& s = world.addService(std::make_unique<Settings>(world, dir.path(), declaredForTest()));
            // Looked up in values() rather than through a getter, whose default would hide a
            // missing key. Comparing whole SettingValues checks the type held as well as the
            // number, so an int 1 does not pass for 1.0f.
            auto it = s.values().find(c.key);
            if (c.expected) {
                ASSERT_NE(it, s.values().end());
                EXPECT_EQ(it->second, *c.expected);
            } else {
                EXPECT_EQ(it, s.values().end());
            }
            EXPECT_EQ(s.getInt("SelectedBus"), 2);
            EXPECT_EQ(s.getFloat("Other"), 2.5f) << "a key nobody declared keeps what it holds";
            // Without a repair there is no log line and no copy to look for, so the case ends
            // here.
            if (!repaired) {
                EXPECT_TRUE(log.lines().empty()) << log.lines().front();
                continue;
            }
            ASSERT_EQ(log.lines().size(), 2u);
            EXPECT_NE(log.lines()[0].find(std::string("entry \"") + c.key + "\""), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[1].find("a copy is kept"), std::string::npos) << log.lines()[1];
            // Changes a key unrelated to the repair, so the save that follows has to carry the
            // repaired value along by itself.
            s.setInt("SelectedBus", 3);
            EXPECT_TRUE(s.flush());
        }
        if (!repaired) continue;
        // What the file held is kept byte for byte; the save now holds the key's own type.
        std::vector<std::string> copies;
        for (const auto& name : dir.entries())
            if (name.rfind("settings.json.damaged-", 0) == 0) copies.push_back(name);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readBytes(dir.file(copies[0])), text);
        // A second load with the same declarations. An empty log shows that the saved entry now
        // has the declared type, since a mismatch would be reported again.
        LogCapture log;
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path(), declaredForTest()));
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        if (c.expected) {
            EXPECT_EQ(s.values().at(c.key), *c.expected);
        }
        EXPECT_EQ(s.getInt("SelectedBus"), 3);
    }
}

// The hook puts a link at the very name the save is about to open, the worst moment for it. The
// save must leave the link alone, succeed by another name, and leave the link's target unchanged.
TEST(SettingsTemporaryFiles, aLinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    TempDir dir;
    const std::string victim = dir.file("victim.txt");
    writeBytes(victim, "not the game's");
    auto io = std::make_shared<FaultyFileIo>();
    std::string planted;
    io->hook = [&](std::size_t, const FileCall& call, bool after) {
        // Acts only before an open, and only once: planted doubles as the flag. Were a link put at
        // each new name, the save would never find a free one.
        if (after || call.op != FileOp::Open || call.path.find(".tmp") == std::string::npos || !planted.empty()) return;
        planted = call.path;
        fs::create_symlink(victim, planted);
    };
    {
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path(), io));
        s.setInt("BusTotalCoins", 70);
        EXPECT_TRUE(s.flush());
    }
    // Without this the test could pass with no link planted, if no opened path contained ".tmp".
    ASSERT_FALSE(planted.empty());
    EXPECT_EQ(readBytes(victim), "not the game's");
    EXPECT_EQ(readBytes(dir.file("settings.json")), SettingsFile::serialise({{"BusTotalCoins", std::int32_t(70)}}));
    // The link still stands after a successful flush, so the save went through a different
    // temporary name.
    EXPECT_TRUE(fs::is_symlink(planted));
    // The next start clears what earlier runs left at temporary names, a link only as a link.
    World world;
    world.addService(std::make_unique<Settings>(world, dir.path()));
    // Asks about the link itself. A plain exists(planted) follows it, and would also say no if the
    // link had stayed and its target had been deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(planted)));
    EXPECT_EQ(readBytes(victim), "not the game's");
}

TEST(SettingsTemporaryFiles, noTwoSavesShareATemporaryName) {
    TempDir dir;
    // One FileIo shared by both stores, so a single call list holds the opens of both and names
    // can be compared across them.
    auto io = std::make_shared<FaultyFileIo>();
    World world;
    // Two stores on one folder, as two games would be without the folder's lock.
    Settings& a = world.addService(std::make_unique<Settings>(world, dir.path(), io));
    World other;
    Settings& b = other.addService(std::make_unique<Settings>(other, dir.path(), io));
    // The saves alternate, so a name chosen from a count kept per store, or from the folder alone,
    // would collide between the two.
    for (int i = 0; i < 5; ++i) {
        a.setInt("a", i);
        EXPECT_TRUE(a.flush());
        b.setInt("b", i);
        EXPECT_TRUE(b.flush());
    }
    std::set<std::string> names;
    std::size_t temporaries = 0;
    for (const FileCall& call : io->calls())
        if (call.op == FileOp::Open && call.path.find(".tmp") != std::string::npos) {
            ++temporaries;
            names.insert(call.path);
        }
    // Five rounds of two flushes make 10, which also shows that one flush opens one temporary. The
    // set then drops repeats, so equal sizes mean that no name was used twice.
    EXPECT_EQ(temporaries, 10u);
    EXPECT_EQ(names.size(), temporaries);
}

// Opens `fifo` for writing after a long wait unless released first, so a reader that blocks on
// it is freed and the test can say so instead of hanging.
class FifoWatchdog {
public:
    explicit FifoWatchdog(std::string fifo)
        : thread_([this, fifo = std::move(fifo)] {
              // wait_for returns the predicate's value: true when release() came first, false
              // after 30 seconds. The predicate also covers a release made before the wait began
              // and wake-ups without a notify.
              std::unique_lock<std::mutex> lock(mutex_);
              if (cv_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) return;
              fired_ = true;
              // Opening a FIFO to write completes a reader's blocked open, and closing it again
              // gives that reader end of file. O_NONBLOCK makes the open fail at once when no
              // reader is there, so the watchdog cannot hang in turn.
              const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
          }) {}
    // True when the reader had to be freed.
    bool release() {
        {
            // The lock is held only for the flag. The thread must take the mutex again to leave
            // its wait, so joining with it held would deadlock.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        cv_.notify_all();
        // Must run exactly once for each watchdog: destroying a thread not yet joined ends the
        // process, and a second join throws. It also makes the unlocked read of fired_ below
        // sound, as the thread has finished by then.
        thread_.join();
        return fired_;
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool done_ = false;
    bool fired_ = false;
    // Declared last because members are initialised in this order: the thread starts at once and
    // uses the mutex, the condition and the flags, which must already exist.
    std::thread thread_;
};

TEST(SettingsFileKinds, somethingOtherThanAFileInPlaceOfTheSaveIsRefusedUnreadWithoutWaiting) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*make)(const std::string& path);
        const char* says;
    };
    // Each kind would harm a plain read in its own way: opening a FIFO waits for a writer,
    // /dev/zero never reaches an end, and a folder has no bytes to read.
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "a symbolic link"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        saveTwice(dir);
        fs::remove(dir.file("settings.json"));
        c.make(dir.file("settings.json"));
        // Started before the load, which happens in the Settings constructor on this thread; once
        // that blocked, nothing here could free it.
        FifoWatchdog watchdog(dir.file("settings.json"));
        LogCapture log;
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
        EXPECT_FALSE(watchdog.release()) << "the load waited on it";
        EXPECT_EQ(s.values(), kOlder);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        s.setInt("BusTotalCoins", 310);
        // The refused object must not stand in the way of saving either: the flush succeeds and a
        // regular file takes the name.
        EXPECT_TRUE(s.flush());
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("settings.json"))));
    }
}

TEST(DataDirLock, aSecondGameOnAFolderIsRefusedWhileTheFirstRuns) {
    TempDir dir;
    {
        DataDirLock first(dir.path());
        ASSERT_TRUE(first.held()) << first.problem();
        // Same process, second object: the lock must conflict here too. A classic fcntl record
        // lock belongs to the process and would let this one through.
        DataDirLock second(dir.path());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.inUse());
        EXPECT_EQ(second.problem(), "the data folder " + dir.path() + " is in use by another running game");
        // In a child process too (the lock is the folder's, not this process's).
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child answers by exit code, 0 for "in use". It leaves by _exit because it is a copy
        // of the test process: returning would run the rest of the tests twice, and its TempDir
        // would be cleaned up under the parent.
        if (pid == 0) _exit(DataDirLock(dir.path()).inUse() ? 0 : 1);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is asked first; a
        // child killed by a signal fails the check.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // The block above has ended and first is destroyed, so the folder must be free again.
    DataDirLock after(dir.path());
    EXPECT_TRUE(after.held()) << after.problem();
}

TEST(DataDirLock, aLinkPlantedAtTheLockFileIsNotFollowed) {
    TempDir dir;
    const std::string target = dir.file("elsewhere");
    // The target does not exist, so an open that followed the link and created the file would
    // leave it behind; the last check looks for exactly that.
    fs::create_symlink(target, dir.file(DataDirLock::kFileName));
    DataDirLock lock(dir.path());
    EXPECT_FALSE(lock.held());
    // A lock file that cannot be opened is not the same as a folder in use: neither flag is set,
    // and problem() tells the reason.
    EXPECT_FALSE(lock.inUse());
    EXPECT_NE(lock.problem().find("cannot open the lock file"), std::string::npos) << lock.problem();
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
}  // namespace vt::test
