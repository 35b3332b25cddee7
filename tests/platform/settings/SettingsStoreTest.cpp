/*
 * The store is exercised through its typed reads and writes, first in memory and then with a
 * folder behind it. The folder tests let one store write at the end of a frame, on flush or when
 * it is destroyed, and where values must survive, a second World on the same folder reads them
 * back. That order matters: the first store has to have written before the second is created,
 * since loading happens in the constructor. Where the number of writes matters, a FaultyFileIo
 * counts file operations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FaultyFileIo.hpp"
#include "TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace vt::test {
namespace {

TEST(SettingsStore, readsGiveTheDefaultForMissingKeysAndForKeysOfAnotherType) {
    World world;
    // This store comes from the World without a folder being given, which is why persistent() is
    // false.
    Settings& s = world.service<Settings>();
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(s.getInt("BusTotalCoins", 0), 0);
    EXPECT_EQ(s.getInt("Car0", 1), 1);
    EXPECT_EQ(s.getFloat("MasterVolume", 0.5f), 0.5f);
    EXPECT_EQ(s.getString("ControlType", "Dpad"), "Dpad");
    EXPECT_FALSE(s.has("BusTotalCoins"));

    s.setInt("n", 7);
    s.setFloat("f", 0.25f);
    s.setString("t", "Gyro");
    // -1, -1.0f and "def" are the defaults passed to the reads, so finding one of them in a row
    // means that the read did not accept the stored type.
    struct Case {
        const char* key;
        std::int32_t asInt;
        float asFloat;
        const char* asText;
    };
    // Each key read as each type: only its own type gives the stored value.
    const Case cases[] = {
        {"n", 7, -1.0f, "def"},
        {"f", -1, 0.25f, "def"},
        {"t", -1, -1.0f, "Gyro"},
        {"missing", -1, -1.0f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s.getInt(c.key, -1), c.asInt);
        EXPECT_EQ(s.getFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(s.getString(c.key, "def"), c.asText);
        // has() ignores the type: it is true for a key that some of the reads above answered with
        // a default. The std::string is needed to compare the text and not two pointers.
        EXPECT_EQ(s.has(c.key), std::string(c.key) != "missing");
    }
    // Keys are case-sensitive; a set under another type replaces the value and its type.
    EXPECT_FALSE(s.has("N"));
    s.setString("n", "seven");
    // The earlier 7 is gone: a key holds one value of one type, so the int read now falls back to
    // its default.
    EXPECT_EQ(s.getInt("n", -1), -1);
    EXPECT_EQ(s.getString("n", ""), "seven");
}

TEST(SettingsStore, aTypedKeyReadsWithItsOwnDefaultUnlessTheReadNamesAnother) {
    World world;
    Settings& s = world.service<Settings>();
    // A StoredKey ties a name to a type and a default, so reads through it need to repeat neither.
    constexpr StoredKey<std::int32_t> count{"count", 3};
    constexpr StoredKey<float> level{"level", 0.75f};
    constexpr StoredKey<std::string_view> mode{"mode", "Walk"};
    EXPECT_EQ(s.get(count), 3);
    EXPECT_EQ(s.get(count, -2), -2);
    EXPECT_EQ(s.get(level), 0.75f);
    EXPECT_EQ(s.get(level, 0.1f), 0.1f);
    EXPECT_EQ(s.get(mode), "Walk");
    EXPECT_EQ(s.get(mode, "Run"), "Run");
    // The reads above returned defaults without storing them, so the keys are still absent.
    EXPECT_FALSE(s.has(count) || s.has(level) || s.has(mode));

    s.set(count, 9);
    s.set(level, 0.5f);
    s.set(mode, "Swim");
    // Written under the key's name and type, so the untyped reads see the same values.
    EXPECT_EQ(s.getInt("count", 0), 9);
    EXPECT_EQ(s.getFloat("level", 0.0f), 0.5f);
    EXPECT_EQ(s.getString("mode", ""), "Swim");
    EXPECT_EQ(s.get(count, -2), 9);
    EXPECT_EQ(s.get(mode, "Run"), "Swim");
    EXPECT_TRUE(s.has(count) && s.has(level) && s.has(mode));

    // A key of the wrong type under the same name reads as the default, as untyped reads do.
    constexpr StoredKey<float> countAsFloat{"count", -1.0f};
    // The stored int 9 is not converted to 9.0f; a type mismatch gives the default even between
    // numbers.
    EXPECT_EQ(s.get(countAsFloat), -1.0f);
}

TEST(SettingsStore, aKeyFamilyNamesEachMemberByItsIndexAndGivesItsDefault) {
    World world;
    Settings& s = world.service<Settings>();
    // The default is 0 except at index 2, where it is 5, as the table below spells out.
    constexpr StoredKeyFamily<std::int32_t> slot{"Slot", 0, 2, 5};
    struct Case {
        int index;
        const char* name;
        std::int32_t def;
    };
    // The index is appended as a plain decimal number with no range check, so 10 gives "Slot10"
    // and -1 gives "Slot-1".
    const Case cases[] = {{0, "Slot0", 0}, {2, "Slot2", 5}, {10, "Slot10", 0}, {-1, "Slot-1", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(slot(c.index).name, c.name);
        EXPECT_EQ(slot(c.index).defaultValue, c.def) << c.name;
        EXPECT_EQ(s.get(slot(c.index)), c.def) << c.name;
    }
    s.set(slot(10), 4);
    EXPECT_EQ(s.getInt("Slot10", 0), 4);
    // Slot1 must stay untouched by the write to Slot10, although one name begins with the other.
    EXPECT_EQ(s.get(slot(1)), 0);
    EXPECT_TRUE(s.has(slot(10)));
    EXPECT_FALSE(s.has(slot(2)));
}

TEST(SettingsStore, nonFiniteFloatsAreRefusedWithOneLine) {
    World world;
    Settings& s = world.service<Settings>();
    s.setFloat("MasterVolume", 0.75f);
    LogCapture log;
    s.setFloat("MasterVolume", std::numeric_limits<float>::quiet_NaN());
    s.setFloat("MasterVolume", std::numeric_limits<float>::infinity());
    s.setFloat("Other", -std::numeric_limits<float>::infinity());
    // Three refused writes give three lines, including the one for a key that did not exist
    // before.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("Settings.setFloat(\"MasterVolume\"): NaN is not stored"));
    // A refused write leaves the earlier value in place and does not create a new key.
    EXPECT_EQ(s.getFloat("MasterVolume", 0), 0.75f);
    EXPECT_FALSE(s.has("Other"));
}

// Values that a file must carry exactly, type included.
void fillAwkwardValues(Settings& s) {
    // Called once on a store with a folder and once on one without, so the second serves as the
    // expected result and the values are written down only here.
    s.setInt("max", std::numeric_limits<std::int32_t>::max());
    s.setInt("min", std::numeric_limits<std::int32_t>::min());
    s.setInt("zero", 0);
    s.setFloat("whole", 3.0f);  // must come back a float, not the int 3
    s.setFloat("tenth", 0.1f);
    s.setFloat("negZero", -0.0f);
    // The smallest positive float is lost if the text form has too few digits or the reader rounds
    // it to zero.
    s.setFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.setFloat("big", std::numeric_limits<float>::max());
    s.setFloat("lowest", std::numeric_limits<float>::lowest());
    s.setString("empty", "");
    // Covers characters that JSON has to escape. \x01 stands last because a hex escape would
    // swallow any hex digits after it.
    s.setString("quotes", "say \"hi\"\\ and\nnew line\ttab \x01");
    // Holds UTF-8 sequences of two, three and four bytes.
    s.setString("utf8", "Fahrzeug \xc3\xa4 \xe2\x82\xac \xf0\x9f\x9a\x97");
    s.setString("", "empty key");
    s.setString("DailyReward", "12/23/2026 00:00:00");
}

TEST(SettingsStore, everyValueComesBackFromTheFileWithItsType) {
    TempDir dir;
    {
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
        fillAwkwardValues(s);
        world.step(0.016);
        EXPECT_FALSE(s.dirty());
    }
    World world;
    LogCapture log;
    Settings& back = world.addService(std::make_unique<Settings>(world, dir.path()));
    // A file the store wrote itself must load without a single complaint.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    World reference;
    Settings& expected = reference.service<Settings>();
    fillAwkwardValues(expected);
    // Equal sizes together with the lookup of each expected key rule out extra keys as well as
    // missing ones.
    ASSERT_EQ(back.values().size(), expected.values().size());
    for (const auto& [key, value] : expected.values()) {
        SCOPED_TRACE(key);
        auto it = back.values().find(key);
        ASSERT_NE(it, back.values().end());
        // index() tells which type the value holds. It is fatal because std::get<float> below
        // would throw on another type.
        ASSERT_EQ(it->second.index(), value.index());
        if (auto* f = std::get_if<float>(&value)) {
            // Bit for bit: -0 stays -0.
            const float got = std::get<float>(it->second);
            // -0.0f == 0.0f is true, so the sign has to be compared separately.
            EXPECT_EQ(std::signbit(got), std::signbit(*f));
            EXPECT_EQ(got, *f);
        } else {
            EXPECT_EQ(it->second, value);
        }
    }
    EXPECT_EQ(back.getInt("whole", -1), -1);
    EXPECT_EQ(back.getFloat("whole", -1), 3.0f);
}

TEST(SettingsStore, textThatIsNotUtf8IsRepairedOnceWithOneLineAndRoundTrips) {
    TempDir dir;
    {
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
        LogCapture log;
        // \xff cannot occur in UTF-8, and \xc3 needs a continuation byte that "(" is not. Each
        // becomes the replacement character, the bytes ef bf bd, and the "(" is kept.
        s.setString("name", "ok \xff\xc3(");       // a stray byte and a cut sequence
        s.setInt("key\xed\xa0\x80", 5);           // an encoded surrogate
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(s.getString("name"), "ok \xef\xbf\xbd\xef\xbf\xbd(");
        // The read has to repair the key in the same way as the write did, or the stored name
        // would not be found.
        EXPECT_EQ(s.getInt("key\xed\xa0\x80", 0), 5);  // found under the same spelling
        world.step(0.016);
    }
    World world;
    LogCapture log;
    Settings& back = world.addService(std::make_unique<Settings>(world, dir.path()));
    // The file holds the repaired text, so loading it has nothing left to repair or report.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(back.getString("name"), "ok \xef\xbf\xbd\xef\xbf\xbd(");
    EXPECT_EQ(back.getInt("key\xed\xa0\x80", 0), 5);
}

TEST(SettingsStore, withNoDataFolderTheStoreKeepsValuesForTheRunOnly) {
    LogCapture log;
    World world;
    Settings& s = world.addService(std::make_unique<Settings>(world, ""));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"settings: no data folder; values are kept for this run only"});
    EXPECT_FALSE(s.persistent());
    s.setInt("a", 1);
    world.step(0.016);
    EXPECT_EQ(s.getInt("a", 0), 1);
    // The end of the frame clears the pending state even though there is nowhere to write.
    EXPECT_FALSE(s.dirty());
}

TEST(SettingsStore, writesOnceAtTheEndOfAFrameWithChangesAndNeverOtherwise) {
    TempDir dir;
    auto io = std::make_shared<FaultyFileIo>();
    World world;
    Settings& s = world.addService(std::make_unique<Settings>(world, dir.path(), io));
    io->clearCalls();  // the load's reads
    // Opens stand for saves here because a save opens one file, the temporary one. This holds only
    // after the load's own calls have been cleared.
    auto saves = [&] { return io->count(FileOp::Open); };

    world.step(0.016);
    EXPECT_EQ(saves(), 0u);  // nothing changed

    // i % 200 reuses 200 keys, so the last values are those of i from 9800 to 9999: key0 ends at
    // 9800 and key199 at 9999. The loop further down stores exactly these again.
    for (int i = 0; i < 10000; ++i) s.setInt("key" + std::to_string(i % 200), i);
    EXPECT_EQ(saves(), 0u);  // not before the frame ends
    world.step(0.016);
    EXPECT_EQ(saves(), 1u);
    EXPECT_EQ(io->count(FileOp::Rename), 1u);  // no older file to keep as the backup yet
    world.step(0.016);
    EXPECT_EQ(saves(), 1u);

    // Writing the values already stored is no change.
    for (int i = 9800; i < 10000; ++i) s.setInt("key" + std::to_string(i % 200), i);
    world.step(0.016);
    EXPECT_EQ(saves(), 1u);

    s.setFloat("f", 1.0f);
    // flush writes at once without waiting for the frame, which leaves the next step nothing to
    // do.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(saves(), 2u);
    world.step(0.016);
    EXPECT_EQ(saves(), 2u);  // already written
}

TEST(SettingsStore, pendingChangesAreWrittenWhenTheStoreGoesAtQuit) {
    TempDir dir;
    {
        // The end of this block destroys the World and its store, which is the only moment the
        // change can be written, and it comes before the second store loads.
        World world;
        Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
        s.setInt("lockFrom", 4);  // no frame ends after this
    }
    World world;
    Settings& s = world.addService(std::make_unique<Settings>(world, dir.path()));
    EXPECT_EQ(s.getInt("lockFrom", 0), 4);
}

}  // namespace
}  // namespace vt::test
