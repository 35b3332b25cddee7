// The same seed and the same input give the same per-frame state hash: twice in one process
// (statics and services from the first run must not leak into the second) and once more in a
// process of its own (nothing may depend on addresses or on what else the process did).
#include <gtest/gtest.h>

#include <fstream>

#include "HeadlessPlay.hpp"
#include "ScratchDir.hpp"

namespace vt::reliability {
namespace {

struct Case {
    const char* name;
    int level;
    int vehicle;
    std::uint64_t seed;
    bool bot;
    const char* script;  // under data/, or empty
    double seconds;
};

frontend::Options optionsFor(const Case& c, const ScratchDir& dir, const std::string& tag) {
    frontend::Options o;
    o.headless = true;
    o.level = c.level;
    o.vehicle = c.vehicle;
    o.seed = c.seed;
    o.bot = c.bot;
    if (*c.script) o.inputFile = std::string(RELIABILITY_DATA) + "/" + c.script;
    o.maxSeconds = c.seconds;
    o.dataDir = dir.file(tag + "-data");
    o.hashFile = dir.file(tag + "-hashes");
    return o;
}

// Index of the first frame where the runs part, or -1.
long firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return long(i);
    return a.size() == b.size() ? -1 : long(n);
}

TEST(Determinism, theSameSeedAndInputGiveTheSameStateHashEveryFrame) {
    const Case cases[] = {
        {"the bot on level 0", 0, 3, 11, true, "", 60},
        {"an input script on level 1", 1, 0, 4, false, "drive.script", 35},
        {"the bot and a script that pauses, on level 2", 2, 7, 99, true, "drive.script", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir("determinism");
        const PlayResult first = playInProcess(optionsFor(c, dir, "first"));
        const PlayResult second = playInProcess(optionsFor(c, dir, "second"));

        const frontend::Options childOptions = optionsFor(c, dir, "child");
        ChildPlay child(commandLine(childOptions), dir.file("child.out"), dir.file("child.err"));
        ASSERT_TRUE(child.waitOrKill(600));
        ASSERT_EQ(child.exitCode(), 0) << readLines(dir.file("child.err")).size() << " lines on stderr";
        const std::vector<std::string> childHashes = readLines(childOptions.hashFile);

        ASSERT_EQ(first.exitCode, 0);
        ASSERT_EQ(second.exitCode, 0);
        ASSERT_GT(first.hashes.size(), 600u);  // ten seconds at least

        EXPECT_EQ(firstDifference(first.hashes, second.hashes), -1)
            << "of " << first.hashes.size() << " frames";
        EXPECT_EQ(firstDifference(first.hashes, childHashes), -1)
            << "of " << first.hashes.size() << " frames";
        EXPECT_EQ(first.output, second.output);
        const auto childOut = readLines(dir.file("child.out"));
        ASSERT_FALSE(childOut.empty());
        EXPECT_EQ(first.output, childOut.back() + "\n");
    }
}

TEST(Determinism, oneSteeringTapLaterInTheScriptChangesTheHashFromThatFrameOn) {
    // The hash must see the car: the same play with the tap at 24 s taken out is the same frame
    // for frame until then, and differs from there.
    const Case c{"script", 1, 0, 4, false, "drive.script", 30};
    ScratchDir dir("determinism");
    const PlayResult withTap = playInProcess(optionsFor(c, dir, "tap"));
    std::ifstream in(std::string(RELIABILITY_DATA) + "/drive.script");
    std::ofstream out(dir.file("notap.script"));
    for (std::string line; std::getline(in, line);)
        if (line.find("Left") == std::string::npos) out << line << "\n";
    out.close();
    frontend::Options o = optionsFor(c, dir, "notap");
    o.inputFile = dir.file("notap.script");
    const PlayResult withoutTap = playInProcess(o);
    ASSERT_EQ(withTap.hashes.size(), withoutTap.hashes.size());
    const long at = firstDifference(withTap.hashes, withoutTap.hashes);
    // The script runs on unscaled time at 60 frames a second.
    EXPECT_GE(at, 24 * 60 - 2);
    EXPECT_LE(at, 24 * 60 + 30);
}

}  // namespace
}  // namespace vt::reliability
