// What a run is pointed at must not cost the player progress or claim what it did not do: a
// replay target that is the save or something other than a file, a lock that cannot be taken, a
// stored value of the wrong type, a replays folder that is a link, outputs that cannot be
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"
#include "frontend/headless/HeadlessRunner.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::reliability {
namespace {

namespace fs = std::filesystem;
namespace keys = game::keys;

// Both names come from the game's own key table, so the JSON and messages built from them below
// follow a renamed key.
const std::string kCoins(keys::BusTotalCoins.name);
const std::string kLevel(keys::lockFrom.name);

// Blank lines are dropped, so "a\n\nb\n" gives two entries and a size of 1 means exactly one line
// with text in it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

// A data folder with a save worth keeping: 777 coins, levels up to 4 open.
std::string progressSave() {
    // The std::int32_t casts store the values as ints. Tests call this again to compare files byte
    // for byte, so it must give the same text each time.
    return SettingsFile::serialise({{kCoins, std::int32_t(777)}, {kLevel, std::int32_t(4)}});
}

// The value of --max-seconds must stay last: two tests overwrite the final element to shorten the
// run, and further options are appended after it.
std::vector<std::string> levelZero(const std::string& data) {
    return {"--headless", "--data-dir", data, "--level", "0", "--vehicle", "0", "--bot", "--max-seconds", "90"};
}

TEST(RecordTarget, theSaveItsBackupTheLockOrAnythingButAFileIsRefusedBeforeTheRunAndTheSaveKept) {
    ScratchDir dir("record-target");
    const std::string data = dir.file("data");
    fs::create_directories(data);
    struct Case {
        const char* name;
        std::string target;
        const char* says;
    };
    // The fifth target resolves to data/settings.json but is spelled differently, so comparing the
    // path text alone would let it through.
    const Case cases[] = {
        {"the save", data + "/settings.json", "data folder"},
        {"its backup", data + "/settings.json.bak", "data folder"},
        {"the lock", data + "/vortrel.lock", "data folder"},
        {"the analytics log", data + "/analytics.jsonl", "data folder"},
        {"the save, named through another path", dir.file("data/../data/./settings.json"), "data folder"},
        {"a FIFO", dir.file("fifo"), "a FIFO"},
        {"a device", "/dev/null", "a device"},
        {"a folder", dir.file("folder"), "a folder"},
        {"a link", dir.file("link.replay"), "a symbolic link"},
    };
    // Opening a FIFO to write blocks until something reads it, and nothing here does. The run is
    // therefore a child process with a time limit.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    fs::create_directory(dir.file("folder"));
    // The link leads to a real file with known text, so a write that followed it would show in the
    // check after the loop.
    dir.write("elsewhere.replay", "not to be written through");
    fs::create_symlink(dir.file("elsewhere.replay"), dir.file("link.replay"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are put back for each case, so damage done in one case cannot fail the next.
        dir.write("data/settings.json", progressSave());
        dir.write("data/settings.json.bak", progressSave());
        auto args = levelZero(data);
        args.insert(args.end(), {"--record", c.target});
        ChildPlay play(args, dir.file("out"), dir.file("err"));
        ASSERT_TRUE(play.waitOrKill(120)) << "it must not hang";
        EXPECT_EQ(play.exitCode(), frontend::kExitUsage);
        const auto err = lines(readAll(dir.file("err")));
        // This has to be an ASSERT, because err[0] is read next and does not exist when nothing
        // was printed.
        ASSERT_EQ(err.size(), 1u) << readAll(dir.file("err"));
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
        EXPECT_TRUE(readAll(dir.file("out")).empty()) << "no outcome, so nothing claimed saved";
        EXPECT_EQ(readAll(data + "/settings.json"), progressSave());
        EXPECT_EQ(readAll(data + "/settings.json.bak"), progressSave());
    }
    struct stat st{};
    // The type is read with lstat because opening the FIFO to look at it would block. A run that
    // had put a regular file in its place would fail here.
    ASSERT_EQ(::lstat(dir.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still a FIFO";
    EXPECT_EQ(readAll(dir.file("elsewhere.replay")), "not to be written through");
    // The line above reads through the link, so it would also pass if a plain copy had replaced
    // the link. This check rules that out.
    EXPECT_TRUE(fs::is_symlink(dir.file("link.replay")));
}

TEST(RecordTarget, aReplayInTheReplaysFolderOrOverAnOldReplayIsWritten) {
    ScratchDir dir("record-ok");
    const std::string data = dir.file("data");
    fs::create_directories(data + "/replays");
    dir.write("old.replay", "an old replay");
    // One target is a new file inside the data folder, the other an existing file outside it. The
    // refusal of data folder targets must leave out the replays folder.
    for (const std::string& target : {data + "/replays/mine.replay", dir.file("old.replay")}) {
        SCOPED_TRACE(target);
        auto args = levelZero(data);
        // Replaces the 90 of --max-seconds. Only the written replay matters here, not a finished
        // level.
        args[args.size() - 1] = "4";
        args.insert(args.end(), {"--record", target});
        const ChildRun run = runChild(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // With a start position of 0, rfind can match only at the beginning, so this is a prefix
        // test. The old file's text would fail it.
        EXPECT_EQ(readAll(target).rfind("vortrel-replay ", 0), 0u);
    }
}

// Any lock file that cannot be taken but for a read-only folder: two games could then both save
// into the folder and one's coins would be lost, so the run does not start.
TEST(DataFolderLock, aLockThatCannotBeTakenRefusesTheRunWithOneLineAndTouchesNothing) {
    ScratchDir dir("lock-refused");
    struct Case {
        const char* name;
        void (*make)(const std::string& lock, const std::string& elsewhere);
        const char* says;
    };
    // The expected words are the system's texts for EISDIR and ELOOP. An open that refuses links
    // gives ELOOP whether or not the link's target exists, so both link cases expect the same.
    const Case cases[] = {
        {"a folder", [](const std::string& lock, const std::string&) { fs::create_directory(lock); },
         "Is a directory"},
        {"a link to a file", [](const std::string& lock, const std::string& elsewhere) {
             // The temporary stream is closed at the end of the statement, so the file exists
             // before the link to it is made.
             std::ofstream(elsewhere) << "x";
             fs::create_symlink(elsewhere, lock);
         },
         "Too many levels of symbolic links"},
        {"a link to nothing", [](const std::string& lock, const std::string& elsewhere) {
             fs::create_symlink(elsewhere + "-none", lock);
         },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The element's offset in the array numbers the folders data-0 to data-2, so no case meets
        // another's lock. It works only while c is a reference into cases.
        const std::string data = dir.file(std::string("data-") + std::to_string(&c - cases));
        fs::create_directories(data);
        // write() takes a name relative to the scratch folder, so only the last part of data is
        // passed, as in "data-0/settings.json".
        dir.write(fs::path(data).filename().string() + "/settings.json", progressSave());
        c.make(data + "/vortrel.lock", data + "-elsewhere");
        const auto before = readAll(data + "/settings.json");
        const ChildRun run = runChild(levelZero(data));
        EXPECT_EQ(run.exitCode, frontend::kExitFolderInUse) << run.err;
        const auto err = lines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_NE(err[0].find("cannot open the lock file " + data + "/vortrel.lock"), std::string::npos) << err[0];
        EXPECT_NE(err[0].find(c.says), std::string::npos) << err[0];
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_EQ(readAll(data + "/settings.json"), before);
        EXPECT_FALSE(fs::exists(data + "/analytics.jsonl"));
    }
}

// A stored value of another type than its key's used to read as the default, and the run's save
// then wrote the level's reward over the balance.
TEST(StoredValueType, aWholeFloatBalanceAndLevelAreReadAsTheIntsTheyHoldAndTheRewardAddsToThem) {
    ScratchDir dir("stored-type");
    const std::string data = dir.file("data");
    fs::create_directories(data);
    // Written by hand because progressSave() stores ints, and this test needs a float 400 and a
    // string "3".
    dir.write("data/settings.json", R"({"format": 1, "entries": {")" + kCoins + R"(": {"type": "float", "value": 400}, ")" +
                                        kLevel + R"(": {"type": "string", "value": "3"}}})");
    const ChildRun run = runChild(levelZero(data));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto r = lastJson(run.out);
    ASSERT_EQ(r["outcome"], "complete") << run.out;
    // Without a reward above zero, the balance check below would pass even if nothing were added.
    // With 50 earned it expects 450.
    EXPECT_GT(r["coinsEarned"].get<int>(), 0);
    EXPECT_EQ(r["balance"].get<int>(), 400 + r["coinsEarned"].get<int>());
    EXPECT_EQ(r["lockFrom"], 3);  // not a stored key: the outcome's field
    EXPECT_NE(run.err.find("entry \"" + kCoins + "\" is a float, but the key holds an int; read as the int 400"),
              std::string::npos)
        << run.err;
    const auto saved = SettingsFile::parse(readAll(data + "/settings.json"));
    ASSERT_TRUE(saved.values);
    // The comparison covers the stored type as well as the number, so a balance saved back as a
    // float would fail.
    EXPECT_EQ(saved.values->at(kCoins), SettingValue(std::int32_t(r["balance"].get<int>())));
    EXPECT_EQ(saved.values->at(kLevel), SettingValue(std::int32_t(3)));
}

// SAVE REPLAY through a link would write wherever it points.
TEST(ReplaysFolder, aReplaysFolderThatIsALinkIsRefusedWithALineAndNothingWrittenThroughIt) {
    ScratchDir dir("replays-link");
    dir.write("save.script", "50 nav up\n50.2 nav submit\n");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "a link to nothing" : "a link to a folder");
        const std::string data = dir.file(dangling ? "data-dangling" : "data-linked");
        const std::string elsewhere = data + "-elsewhere";
        fs::create_directories(data);
        // In the dangling case the target is left out, so a run that created the folder through
        // the link and wrote there would be caught below.
        if (!dangling) fs::create_directories(elsewhere);
        fs::create_symlink(elsewhere, data + "/replays");
        auto args = levelZero(data);
        args.insert(args.end(), {"--input", dir.file("save.script")});
        const ChildRun run = runChild(args);
        // A replay that is refused does not fail the run: the level still completes and the exit
        // code stays 0.
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(lastJson(run.out)["outcome"], "complete");
        // This message also proves that the script really asked for a save. Without it, an
        // untouched folder would show nothing.
        EXPECT_NE(run.err.find("replay not saved: " + data + "/replays is a symbolic link"), std::string::npos)
            << run.err;
        // is_empty throws on a missing path, so existence is tested first. A missing target and an
        // empty one both pass.
        EXPECT_EQ(fs::exists(elsewhere) && !fs::is_empty(elsewhere), false) << "nothing went where it points";
        EXPECT_TRUE(fs::is_symlink(data + "/replays"));
    }
}

// The outcome line, the frame hashes: a run whose output did not reach its reader has not done
// what it reports.
TEST(RunOutputs, aHashFileOrAnOutcomeThatCannotBeWrittenIsExitOneWithOneLine) {
    ScratchDir dir("run-outputs");
    const std::string data = dir.file("data");
    auto args = levelZero(data);
    args[args.size() - 1] = "3";
    {
        SCOPED_TRACE("--hash-every-frame /dev/full");
        auto withHashes = args;
        // /dev/full opens normally and then fails writes with "no space left", so the error
        // appears only when data is written or flushed.
        withHashes.insert(withHashes.end(), {"--hash-every-frame", "/dev/full"});
        const ChildRun run = runChild(withHashes);
        EXPECT_EQ(run.exitCode, frontend::kExitFailed) << run.err;
        EXPECT_NE(run.err.find("the frame hashes could not all be written to /dev/full"), std::string::npos) << run.err;
    }
    {
        SCOPED_TRACE("standard output on /dev/full");
        // The shell is used so that standard output itself can be /dev/full while the error output
        // goes to a file.
        std::string cmd = std::string(VORTREL_EXE);
        // Single quotes keep each argument whole in the shell, so no argument may contain one.
        for (const auto& a : args) cmd += " '" + a + "'";
        cmd += " >/dev/full 2>" + dir.file("err");
        // std::system returns a wait status, not an exit code, and WEXITSTATUS has meaning only
        // once WIFEXITED holds.
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), frontend::kExitFailed);
        const auto err = lines(readAll(dir.file("err")));
        ASSERT_EQ(err.size(), 1u) << readAll(dir.file("err"));
        EXPECT_NE(err[0].find("the outcome could not be written to the standard output"), std::string::npos) << err[0];
    }
}

}  // namespace
}  // namespace vt::reliability
