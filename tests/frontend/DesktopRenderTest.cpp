// The real window under Xvfb: a screenshot of a scene, checked against where the world says the
// sky, the HUD clock and the vehicle are. The gameplay scene is used once the build list has it;
// until then, the front end's own test scene.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <cctype>
#include <sstream>

#include "ProbeBeeper.hpp"
#include "ProbeRun.hpp"
#include "frontend/Session.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace frontend::test {

namespace {

constexpr int kW = 1280, kH = 720;

bool buildListHas(const std::string& scene) {
    std::ifstream in(std::string(VORTREL_CONTENT_DIR) + "/build.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str().find("\"" + scene + "\"") != std::string::npos;
}

struct Layout {
    bool clockFound = false;
    vt::Rect clock;  // screen pixels, origin bottom left
    bool vehicleFound = false;
    float vx0 = 1e9f, vy0 = 1e9f, vx1 = -1e9f, vy1 = -1e9f;  // the vehicle's box on screen
    std::vector<vt::Color> vehicleColours;
    std::vector<vt::Rect> ui;  // what the UI covers, screen pixels
    bool underUi(int x, int yFromTop) const {
        const vt::Vec2 p{float(x) + 0.5f, float(kH - yFromTop) - 0.5f};
        for (const vt::Rect& r : ui)
            if (r.contains(p)) return true;
        return false;
    }
};

void addRenderers(const vt::Object& o, const vt::Camera& cam, Layout& l) {
    if (!o.activeInHierarchy()) return;
    for (const vt::MeshRenderer* r : o.getComponents<vt::MeshRenderer>()) {
        if (!r->enabled()) continue;
        const vt::Material& m = r->drawMaterial();
        if (!m.transparent) l.vehicleColours.push_back(m.color);
        const vt::Vec3 h = vt::meshHalfExtents(r->mesh);
        for (int i = 0; i < 8; ++i) {
            const vt::Vec3 c{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
            const vt::Vec3 p = cam.worldToScreenPoint(o.transform().transformPoint(c), kW, kH);
            if (p.z <= 0) continue;
            l.vx0 = std::min(l.vx0, p.x);
            l.vy0 = std::min(l.vy0, p.y);
            l.vx1 = std::max(l.vx1, p.x);
            l.vy1 = std::max(l.vy1, p.y);
            l.vehicleFound = true;
        }
    }
    for (const vt::Object* c : o.children()) addRenderers(*c, cam, l);
}

// "01:35", "9:05": minutes, a colon, two digits of seconds.
bool looksLikeClock(const std::string& t) {
    const std::size_t colon = t.find(':');
    if (colon == std::string::npos || colon == 0 || colon > 2 || t.size() != colon + 3) return false;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (i != colon && !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

// The same frames as the screenshot run, without a window: where things should be.
Layout expectedLayout(const std::vector<std::string>& args, const std::string& testScene, long frames) {
    Options o;
    std::string error;
    EXPECT_TRUE(parseOptions(args, o, error)) << error;
    (void)ProbeBeeper::staticType();
    Session session(o);
    vt::World& w = session.world();
    w.service<vt::Input>().setScreenSize(kW, kH);
    if (!testScene.empty()) EXPECT_TRUE(vt::SceneLoader::loadFile(w, testScene).ok);
    else EXPECT_TRUE(session.loadFirstScene());
    for (long i = 0; i < frames; ++i) w.step(o.dt);
    Layout l;
    for (const vt::UiElement& e : w.service<vt::UiSystem>().elements()) {
        if ((e.image && e.image->color.a > 0) || (e.text && !e.text->text().empty())) l.ui.push_back(e.screenRect);
        if (e.text && looksLikeClock(e.text->text())) {
            l.clock = e.screenRect;
            l.clockFound = true;
        }
    }
    const vt::Camera* cam = vt::Camera::main(w);
    const vt::Object* player = w.findWithTag("Player");
    if (cam && player) addRenderers(*player, *cam, l);
    return l;
}

float luminance(const std::uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// A lit surface of this colour: the same hue at any brightness.
bool looksLike(const std::uint8_t* p, vt::Color c) {
    const float a[3] = {float(p[0]), float(p[1]), float(p[2])};
    const float b[3] = {c.r, c.g, c.b};
    float dot = 0, na = 0, nb = 0;
    for (int i = 0; i < 3; ++i) {
        dot += a[i] * b[i];
        na += a[i] * a[i];
        nb += b[i] * b[i];
    }
    return na > 400 && nb > 0 && dot / std::sqrt(na * nb) > 0.985f;
}

}  // namespace

class DesktopRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (findXvfbRun().empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
};

// Renders and checks one screenshot; `gameplay` picks the gameplay scene over the test scene.
void checkScreenshot(bool gameplay) {
    const std::string dir = scratchDir(gameplay ? "render_gameplay" : "render_test_scene");
    const std::string shot = dir + "/shot.png";
    // The gameplay scene opens on its intro cut-scene (9 s); the driving view comes after it.
    const long frames = gameplay ? 600 : 20;
    std::vector<std::string> args = {"--data-dir", dir, "--size", "1280x720"};
    std::string scene;
    if (gameplay) {
        args.insert(args.end(), {"--level", "0", "--vehicle", "0"});
    } else {
        scene = std::string(FRONTEND_TEST_DATA) + "/desk_scene.json";
    }
    std::vector<std::string> run = args;
    if (!scene.empty()) run.insert(run.end(), {"--test-scene", scene});
    run.insert(run.end(), {"--screenshot", shot, "--frames", std::to_string(frames)});
    // The last 60 frames drawn are enough to settle what the renderer keeps between frames
    // (merged batches, shadows).
    if (gameplay) run.insert(run.end(), {"--draw-last", "60"});
    const ProbeResult r = runProbe(run, {{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Png png;
    ASSERT_TRUE(readPng(shot, png)) << r.output;
    ASSERT_EQ(png.width, kW);
    ASSERT_EQ(png.height, kH);

    // Not blank: the picture varies.
    double sum = 0, sq = 0;
    for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
            const float l = luminance(png.at(x, y));
            sum += l;
            sq += double(l) * l;
        }
    const double n = double(kW / 2) * (kH / 2);
    const double variance = sq / n - (sum / n) * (sum / n);
    EXPECT_GT(variance, 400) << "the screenshot is close to one flat colour";

    const Layout want = expectedLayout(args, scene, frames);
    // Sky at the top: sky blue fills the open part of the top band (in the gameplay scene the
    // level's buildings stand in much of it) and none of the bottom band.
    auto skyShare = [&](int from, int to) {
        int sky = 0, open = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < kW; x += 2) {
                if (want.underUi(x, y)) continue;
                ++open;
                const std::uint8_t* p = png.at(x, y);
                if (p[2] > 120 && p[2] > p[0] + 25) ++sky;
            }
        EXPECT_GT(open, kW / 4) << "the UI covers the whole band";
        return open ? double(sky) / open : 0.0;
    };
    const double top = skyShare(0, kH / 16), bottom = skyShare(kH - kH / 4, kH);
    EXPECT_GT(top, gameplay ? 0.1 : 0.5) << "sky in the top band";
    EXPECT_LT(bottom, 0.01) << "sky in the bottom band";

    // The HUD clock: bright glyphs on its panel, where the UI lays it out.
    ASSERT_TRUE(want.clockFound) << "no clock text in the HUD";
    const vt::Rect c = want.clock;
    int bright = 0, cells = 0;
    double csum = 0, csq = 0;
    for (int y = int(kH - c.y - c.height); y < int(kH - c.y); ++y)
        for (int x = int(c.x); x < int(c.x + c.width); ++x, ++cells) {
            const float l = luminance(png.at(std::clamp(x, 0, kW - 1), std::clamp(y, 0, kH - 1)));
            bright += l > 200;
            csum += l;
            csq += double(l) * l;
        }
    ASSERT_GT(cells, 0);
    const double cmean = csum / cells;
    EXPECT_GT(bright, 40) << "no bright glyphs in the clock's rectangle";
    EXPECT_GT(csq / cells - cmean * cmean, 300) << "the clock's rectangle is flat";

    // The vehicle: in the middle third across, standing in the lower half (the chase camera
    // looks down on it), and its body's colour fills part of its box.
    ASSERT_TRUE(want.vehicleFound) << "no vehicle tagged Player in view";
    const float cx = (want.vx0 + want.vx1) / 2, cy = (want.vy0 + want.vy1) / 2;
    EXPECT_GT(cx, kW / 3.0f);
    EXPECT_LT(cx, kW * 2 / 3.0f);
    EXPECT_LT(cy, kH * 2 / 3.0f);
    EXPECT_LE(want.vy0, kH * 0.5f + 2);
    int matching = 0, boxPixels = 0;
    for (int y = int(kH - want.vy1); y < int(kH - want.vy0); ++y)
        for (int x = int(want.vx0); x < int(want.vx1); ++x) {
            if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
            ++boxPixels;
            for (const vt::Color& col : want.vehicleColours)
                if (looksLike(png.at(x, y), col)) {
                    ++matching;
                    break;
                }
        }
    ASSERT_GT(boxPixels, 100);
    EXPECT_GT(matching, boxPixels / 10) << matching << " of " << boxPixels << " pixels look like the vehicle";

    if (!gameplay) {
        // The map camera alone sees the magenta map marker: it is in the corner view and
        // nowhere in the driving view.
        const int mx0 = int(0.76f * kW), mx1 = int(0.98f * kW), myTop = int(kH * (1 - 0.96f)), myBottom = int(kH * (1 - 0.62f));
        int inMap = 0, outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint8_t* p = png.at(x, y);
                if (!(p[0] > 180 && p[2] > 180 && p[1] < 80)) continue;
                const bool in = x >= mx0 && x < mx1 && y >= myTop && y < myBottom;
                (in ? inMap : outside)++;
            }
        EXPECT_GT(inMap, 30);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(DesktopRender, the_gameplay_scene_shows_the_sky_the_hud_clock_and_the_vehicle_in_the_lower_middle) {
    if (!buildListHas("GamePlayVortrel")) GTEST_SKIP() << "the build list has no gameplay scene yet";
    checkScreenshot(true);
}

TEST_F(DesktopRender, the_test_scene_shows_the_same_and_the_map_marker_only_in_the_map_view) {
    checkScreenshot(false);
}

}  // namespace frontend::test
