#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "FaultyFileIo.hpp"
#include "TempDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/settings/SettingsFile.hpp"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// A folder with a saved file and a backup, and a store on it that fails the calls a case asks.
struct Saved {
    TempDir dir;
    std::shared_ptr<FaultyFileIo> io = std::make_shared<FaultyFileIo>();
    World world;
    Settings* settings = nullptr;
    std::string oldFile, oldBackup;

    Saved() {
        io->setMaxWriteBytes(64);  // many writes per save, so a later one can fail
        settings = &world.addService(std::make_unique<Settings>(world, dir.path(), io));
        for (int i = 0; i < 20; ++i) settings->setInt("key" + std::to_string(i), i);
        world.step(0.016);
        settings->setString("ControlType", "Gyro");
        world.step(0.016);
        oldFile = readBytes(settings->filePath());
        oldBackup = readBytes(settings->filePath() + ".bak");
        io->clearCalls();
    }
    void change() {
        settings->setInt("BusTotalCoins", 500);
        settings->setFloat("MasterVolume", 0.2f);
    }
    std::string expectedNew() const { return SettingsFile::serialise(settings->values()); }
};

TEST(SettingsFaults, aFailedSaveKeepsTheOldFileByteForByteAndIsRetriedOnALaterFrame) {
    struct Case {
        const char* name;
        FileOp op;
        int skip;  // calls of that kind let through first
        int err;
        const char* line;
    };
    const Case cases[] = {
        {"creating the temporary file", FileOp::Open, 0, ENOSPC, "create settings.json.tmp: No space left on device"},
        {"the first write", FileOp::Write, 0, EIO, "write settings.json.tmp: Input/output error"},
        {"a later write", FileOp::Write, 5, ENOSPC, "write settings.json.tmp: No space left on device"},
        {"the fsync", FileOp::Fsync, 0, EIO, "fsync settings.json.tmp: Input/output error"},
        {"the close", FileOp::Close, 0, EIO, "close settings.json.tmp: Input/output error"},
        // The first rename moves the backup into place, the second one the new file.
        {"the rename over the file", FileOp::Rename, 1, EIO, "rename settings.json.tmp: Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved s;
        s.change();
        s.io->fail(c.op, c.err, c.skip);
        LogCapture log;
        s.world.step(0.016);
        EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("settings: not saved, will try again: ") + c.line});
        EXPECT_EQ(readBytes(s.settings->filePath()), s.oldFile);
        // The backup is still a good file: the old backup, or the old file when that step ran.
        const std::string backup = readBytes(s.settings->filePath() + ".bak");
        EXPECT_TRUE(backup == s.oldBackup || backup == s.oldFile);
        for (const auto& name : s.dir.entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        EXPECT_TRUE(s.settings->dirty());
        EXPECT_EQ(s.settings->getInt("BusTotalCoins", 0), 500);  // kept in memory

        log.clear();
        s.world.step(0.016);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"settings: saved again after 1 failed attempt"});
        EXPECT_FALSE(s.settings->dirty());
        EXPECT_EQ(readBytes(s.settings->filePath()), s.expectedNew());
    }
}

TEST(SettingsFaults, aFailedFolderFsyncLeavesTheNewFileAndSavesAgain) {
    Saved s;
    s.change();
    s.io->fail(FileOp::FsyncDir, EIO);
    LogCapture log;
    s.world.step(0.016);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("fsync folder of settings.json: Input/output error"), std::string::npos);
    EXPECT_EQ(readBytes(s.settings->filePath()), s.expectedNew());
    EXPECT_TRUE(s.settings->dirty());
    s.io->clearCalls();
    s.world.step(0.016);
    EXPECT_EQ(s.io->count(FileOp::FsyncDir), 1u);
    EXPECT_FALSE(s.settings->dirty());
}

TEST(SettingsFaults, aBackupThatCannotBeMadeDoesNotStopTheSave) {
    Saved s;
    s.change();
    s.io->fail(FileOp::Link, EPERM);
    LogCapture log;
    s.world.step(0.016);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("backup not updated"), std::string::npos);
    EXPECT_FALSE(s.settings->dirty());
    EXPECT_EQ(readBytes(s.settings->filePath()), s.expectedNew());
    EXPECT_EQ(readBytes(s.settings->filePath() + ".bak"), s.oldBackup);
}

TEST(SettingsFaults, withoutHardLinksTheBackupIsACopyOfThePreviousFile) {
    // The browser's file system refuses every link with EMLINK.
    for (int err : {EMLINK, ENOSYS, EOPNOTSUPP}) {
        Saved s;
        s.change();
        s.io->fail(FileOp::Link, err);
        LogCapture log;
        s.world.step(0.016);
        EXPECT_TRUE(log.lines().empty()) << err;
        EXPECT_FALSE(s.settings->dirty());
        EXPECT_EQ(readBytes(s.settings->filePath()), s.expectedNew());
        EXPECT_EQ(readBytes(s.settings->filePath() + ".bak"), s.oldFile) << err;
        EXPECT_EQ(s.io->count(FileOp::Link), 1u);
    }
}

TEST(SettingsFaults, aLastingFailureLogsOnceAndBacksOffBetweenAttempts) {
    Saved s;
    s.change();
    s.io->fail(FileOp::Open, ENOSPC, 0, 1000);
    LogCapture log;
    for (int frame = 0; frame < 100; ++frame) s.world.step(0.016);
    EXPECT_EQ(log.lines().size(), 1u);
    // Attempts 1, 2, 4 ... 64 frames apart: 7 in 100 frames, not 100.
    EXPECT_EQ(s.io->count(FileOp::Open), 7u);
    EXPECT_EQ(readBytes(s.settings->filePath()), s.oldFile);

    // At quit the store tries once more, and says so when that fails too.
    s.settings->setInt("lockFrom", 9);
    log.clear();
    EXPECT_FALSE(s.settings->flush());
    EXPECT_TRUE(log.lines().empty());  // still the same run of failures
    s.io->clearFaults();
    EXPECT_TRUE(s.settings->flush());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"settings: saved again after 8 failed attempts"});
    EXPECT_EQ(readBytes(s.settings->filePath()), s.expectedNew());
}

}  // namespace
}  // namespace vt::test
