// Merged and instanced drawing under Xvfb: the batched picture is the one-call-a-mesh picture
// (shadows, mirrored meshes, a see-through pane and all), and a mesh switched off or destroyed
// after its batch was built is gone from the picture while the rest of its batch stays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "ProbeRun.hpp"

namespace frontend::test {
namespace {

struct Shot {
    Png png;
    int drawCalls = -1, meshes = -1, batched = -1;
};

// Quality High: shadows on, so the shadow pass is compared too.
Shot shoot(const std::string& name, std::vector<std::string> extra) {
    const std::string dir = scratchDir("batch_" + name);
    Shot s;
    std::vector<std::string> args = {"--data-dir", dir, "--size", "640x360", "--quality", "3", "--test-scene",
                                     std::string(FRONTEND_TEST_DATA) + "/batch_scene.json", "--screenshot",
                                     dir + "/shot.png", "--frames", "24"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProbeResult r = runProbe(args, {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(readPng(dir + "/shot.png", s.png)) << r.output;
    std::smatch m;
    const std::regex line(R"(last frame (\d+) draw calls, (\d+) meshes, (\d+) of them in merged batches)");
    if (std::regex_search(r.output, m, line)) {
        s.drawCalls = std::stoi(m[1]);
        s.meshes = std::stoi(m[2]);
        s.batched = std::stoi(m[3]);
    }
    EXPECT_GE(s.meshes, 0) << r.output;
    return s;
}

// Pixels where some channel differs by more than `tolerance`.
int differing(const Png& a, const Png& b, int tolerance) {
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::uint8_t *p = a.at(x, y), *q = b.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

class BatchRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
};

// Rounding differs where a merged mesh is moved into the world on the CPU instead of the GPU,
// and a few edge pixels may go the other way; anything like a missing, doubled, inside-out or
// opaque-drawn mesh changes thousands.
constexpr int kTolerance = 24;
constexpr int kStrayPixels = 200;  // of 230,400

TEST_F(BatchRender, theBatchedPictureIsTheOneOfOneCallAMesh) {
    const Shot batched = shoot("on", {});
    const Shot single = shoot("off", {"--no-batching"});
    ASSERT_GT(batched.png.width, 0);
    ASSERT_GT(single.png.width, 0);
    EXPECT_LE(differing(batched.png, single.png, kTolerance), kStrayPixels);
    // Everything but the see-through pane was merged, and it all took fewer calls.
    EXPECT_EQ(batched.meshes, single.meshes);
    EXPECT_EQ(batched.batched, batched.meshes - 1);
    EXPECT_EQ(single.batched, 0);
    EXPECT_LT(batched.drawCalls, single.drawCalls);
}

TEST_F(BatchRender, aMeshSwitchedOffOrDestroyedLeavesItsBatch) {
    // Batches are built by frame 11; the two boxes go after frame 15.
    const std::vector<std::string> changes = {"--hide-at", "15", "Gone", "--destroy-at", "15", "Smashed"};
    const Shot whole = shoot("whole", {});
    const Shot batched = shoot("gone_on", changes);
    std::vector<std::string> single = changes;
    single.push_back("--no-batching");
    const Shot reference = shoot("gone_off", single);
    ASSERT_GT(whole.png.width, 0);
    ASSERT_GT(batched.png.width, 0);
    ASSERT_GT(reference.png.width, 0);
    EXPECT_GT(differing(whole.png, batched.png, kTolerance), 2000) << "the two boxes showed before";
    EXPECT_LE(differing(batched.png, reference.png, kTolerance), kStrayPixels);
    EXPECT_EQ(batched.meshes, whole.meshes - 2);
    EXPECT_EQ(batched.batched, whole.batched - 2) << "the rest of their batches still merged";
}

}  // namespace
}  // namespace frontend::test
