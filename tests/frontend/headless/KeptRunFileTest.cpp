// A kept run's ghost file: written and read back, each damage refused in one line that names the
// file, and the pose between its samples.
#include <gtest/gtest.h>

#include <string>

#include "frontend/headless/KeptRuns.hpp"
#include "frontend/headless/Replay.hpp"

namespace frontend {
namespace {

// Builds a track of three samples, writes it as text and reads it back through parseGhost, whole
// or damaged, then asks poseAt for poses between the samples. All the tests start from this track,
// and most damaged files are edits of its text, so a change to its numbers or to the format must
// be carried into those edits. parseGhost either fills the track or returns false with a one-line
// error and leaves the track alone.
GhostTrack sample() {
    GhostTrack g;
    g.content = contentFingerprint();
    g.level = 4;
    g.vehicle = 2;
    g.seconds = 31.25;
    g.replayHash = 0x9a0c;
    g.samples = {{0.0, {0, 0, 0}, {}},
                 {1.0, {10, 0, 0}, vt::Quat::angleAxis(90, {0, 1, 0})},
                 {2.0, {10, 0, 10}, vt::Quat::angleAxis(180, {0, 1, 0})}};
    return g;
}

// Changes the first match only. A pattern that is not found is reported by name before replace
// throws on npos, so a case cannot run on undamaged text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST(KeptRunFile, aTrackReadsBackAsWritten) {
    const GhostTrack g = sample();
    GhostTrack back;
    std::string error;
    ASSERT_TRUE(parseGhost(g.text(), "level04.ghost", back, error)) << error;
    EXPECT_EQ(back.text(), g.text());
    EXPECT_EQ(back.vehicle, 2);
    EXPECT_DOUBLE_EQ(back.seconds, 31.25);
    ASSERT_EQ(back.samples.size(), 3u);
    // Compared exactly: a quarter turn has parts near 0.7071, so the text must carry enough digits
    // to give back the same floats.
    EXPECT_EQ(back.samples[1].rotation, g.samples[1].rotation);
}

TEST(KeptRunFile, eachDamageIsRefusedInOneLineNamingTheFile) {
    const std::string good = sample().text();
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // A wrong sample count shows at the "end" line, whether the count is 4 or 2 for three samples.
    // The cut-short case keeps the line break before the third sample, so the text stops after a
    // complete line.
    const Case cases[] = {
        {"empty", "", "not a kept run"},
        {"a replay", "vortrel-replay 2\n", "not a kept run"},
        {"a later format", replaced(good, "vortrel-ghost 1", "vortrel-ghost 2"), "not a kept run"},
        {"other content", replaced(good, contentFingerprint(), "0123456789abcdef"), "other game content"},
        {"no such level", replaced(good, "level 4", "level 20"), "\"level\""},
        {"no such vehicle", replaced(good, "vehicle 2", "vehicle -1"), "\"vehicle\""},
        {"no time", replaced(good, "seconds 31.25", "seconds 0"), "\"seconds\""},
        {"a time that is no number", replaced(good, "seconds 31.25", "seconds nan"), "\"seconds\""},
        {"more samples claimed", replaced(good, "samples 3", "samples 4"), "\"end\""},
        {"fewer samples claimed", replaced(good, "samples 3", "samples 2"), "\"end\""},
        {"cut short", good.substr(0, good.rfind("\n2 10 0 10") + 1), "cut short"},
        {"back in time", replaced(good, "\n2 10 0 10", "\n0.5 10 0 10"), "back in time"},
        {"a word for a number", replaced(good, "\n1 10 0 0", "\n1 ten 0 0"), "a sample takes"},
        {"no rotation", replaced(good, "\n0 0 0 0 0 0 0 1", "\n0 0 0 0 0 0 0 0"), "a sample takes"},
        {"a number too many", replaced(good, "\n0 0 0 0 0 0 0 1", "\n0 0 0 0 0 0 0 1 7"), "a sample takes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GhostTrack out;
        // A marker that differs from the 31.25 in the file, so a track filled in part before the
        // refusal would be noticed.
        out.seconds = 7;
        std::string error;
        EXPECT_FALSE(parseGhost(c.text, "best/level04.ghost", out, error));
        EXPECT_EQ(error.rfind("best/level04.ghost:", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(out.seconds, 7) << "a refused file leaves the track as it was";
    }
}

TEST(KeptRunFile, thePoseBetweenSamplesIsInterpolatedAndPastTheLastThereIsNone) {
    const GhostTrack g = sample();
    vt::Vec3 p;
    vt::Quat q;
    // A time before the first sample gives the first pose and still succeeds.
    ASSERT_TRUE(g.poseAt(-1.0, p, q));
    EXPECT_EQ(p, (vt::Vec3{0, 0, 0}));
    // Halfway between (10, 0, 0) and (10, 0, 10) is (10, 0, 5), and halfway from 90 to 180 degrees
    // is 135, which turns forward to (sin 135, 0, cos 135), about (0.7071, 0, -0.7071).
    ASSERT_TRUE(g.poseAt(1.5, p, q));
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    const vt::Vec3 facing = q * vt::Vec3{0, 0, 1};  // halfway from a quarter turn to a half turn
    EXPECT_NEAR(facing.x, 0.7071f, 1e-3);
    EXPECT_NEAR(facing.z, -0.7071f, 1e-3);
    // The last sample's own time, 2.0, still has a pose; anything later has none, nor has a track
    // without samples.
    EXPECT_TRUE(g.poseAt(2.0, p, q));
    EXPECT_FALSE(g.poseAt(2.01, p, q));
    EXPECT_FALSE(GhostTrack{}.poseAt(0, p, q));
}

}  // namespace
}  // namespace frontend
