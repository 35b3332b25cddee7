// The planar reflection in the real window under Xvfb: a red beacon on a wet floor shows its
// mirror image in the floor, on the beacon's own side of the picture, at a quality level with
// reflections, and none at the lowest level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProbeBeeper.hpp"
#include "ProbeRun.hpp"
#include "frontend/Options.hpp"
#include "frontend/Session.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace frontend::test {
namespace {

constexpr int kShotW = 1280, kShotH = 720;

struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;  // pixels, y from the top
    void add(vt::Vec3 p) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, float(kShotH) - p.y);
        y1 = std::max(y1, float(kShotH) - p.y);
    }
};

// Where the beacon and its mirror image across the floor land on screen.
void expectedBoxes(const std::string& scene, ScreenBox& beacon, ScreenBox& image) {
    Options o;
    Session session(o);
    vt::World& w = session.world();
    ASSERT_TRUE(vt::SceneLoader::loadFile(w, scene).ok);
    w.step(1.0 / 60);
    const vt::Camera* cam = vt::Camera::main(w);
    const vt::Object* b = w.find("Beacon");
    ASSERT_TRUE(cam && b);
    const vt::Vec3 h = vt::meshHalfExtents(vt::MeshKind::Box);
    for (int i = 0; i < 8; ++i) {
        const vt::Vec3 c = b->transform().transformPoint({i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
        beacon.add(cam->worldToScreenPoint(c, kShotW, kShotH));
        image.add(cam->worldToScreenPoint({c.x, -c.y, c.z}, kShotW, kShotH));
    }
}

int redPixels(const Png& png, const ScreenBox& box, int inset) {
    int red = 0;
    for (int y = std::max(0, int(box.y0) + inset); y < std::min(kShotH, int(box.y1) - inset); ++y)
        for (int x = std::max(0, int(box.x0) + inset); x < std::min(kShotW, int(box.x1) - inset); ++x) {
            const std::uint8_t* p = png.at(x, y);
            red += p[0] > p[1] + 40 && p[0] > p[2] + 40;
        }
    return red;
}

class ReflectionRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
};

TEST_F(ReflectionRender, theWetFloorMirrorsTheBeaconOnlyAtALevelWithReflections) {
    const std::string scene = std::string(FRONTEND_TEST_DATA) + "/mirror_scene.json";
    ScreenBox beacon, image;
    expectedBoxes(scene, beacon, image);
    ASSERT_GT(image.y0 + image.y1, beacon.y0 + beacon.y1) << "the mirror image lies below the beacon on screen";
    // Only the part below everything of the beacon itself, which the picture shows either way.
    image.y0 = std::max(image.y0, beacon.y1 + 2);
    ASSERT_GT(image.x0, kShotW / 2.0f) << "the beacon stands right of the middle";
    // The same box on the other side of the picture: where a reflection flipped the wrong way
    // would land.
    ScreenBox wrongSide = image;
    wrongSide.x0 = float(kShotW) - image.x1;
    wrongSide.x1 = float(kShotW) - image.x0;

    struct Case {
        int quality;
        bool reflects;
    };
    for (const Case c : {Case{3, true}, Case{1, true}, Case{0, false}}) {
        const std::string dir = scratchDir("reflection_q" + std::to_string(c.quality));
        const std::string shot = dir + "/shot.png";
        const ProbeResult r = runProbe({"--data-dir", dir, "--size", "1280x720", "--quality", std::to_string(c.quality),
                                        "--test-scene", scene, "--screenshot", shot, "--frames", "6"},
                                       {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        Png png;
        ASSERT_TRUE(readPng(shot, png)) << r.output;
        ASSERT_EQ(png.width, kShotW);
        const int area = int((image.x1 - image.x0 - 8) * (image.y1 - image.y0 - 8));
        ASSERT_GT(area, 400);
        EXPECT_GT(redPixels(png, beacon, 4), area / 2) << "the beacon itself, quality " << c.quality;
        const int mirrored = redPixels(png, image, 4);
        if (c.reflects) {
            EXPECT_GT(mirrored, area / 3) << "quality " << c.quality;
        } else {
            EXPECT_EQ(mirrored, 0) << "quality " << c.quality;
        }
        EXPECT_EQ(redPixels(png, wrongSide, 0), 0) << "quality " << c.quality;
    }
}

}  // namespace
}  // namespace frontend::test
