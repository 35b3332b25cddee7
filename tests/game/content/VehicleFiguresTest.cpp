// The showroom's figures are what the car does: each vehicle driven at full throttle down the
// free-drive level's straight, its top speed and 0-100 km/h time against the stats panel's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "LevelDrive.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "ContentSupport.hpp"

namespace content::test {
namespace {

// From the start line to just short of the finish arch in the square, where the drive would end.
constexpr float kStraight = 320;

struct Figures {
    float topKmh = 0;
    float zeroTo100 = -1;  // seconds; -1 when 100 km/h is never reached
};

Figures measure(int vehicle) {
    LevelScene scene(19, vehicle);
    EXPECT_TRUE(scene.loaded);
    vt::World& world = scene.world;
    runSeconds(world, 9.5);  // through the countdown
    vt::VehicleController* vc = nullptr;
    for (auto* c : world.findAll<vt::VehicleController>())
        if (c->object().activeInHierarchy() && c->object().compareTag("Player")) vc = c;
    EXPECT_NE(vc, nullptr);
    if (!vc) return {};
    vc->isPlayerControlled = false;
    vt::Object& car = vc->object();
    const vt::Vec3 start = car.transform().position();
    const vt::Vec3 ahead = car.transform().forward();
    Figures f;
    // The straight ends; stop short of its end rather than drive into the square.
    for (double t = 0; t < 60 && vt::dot(car.transform().position() - start, ahead) < kStraight; t += kFrame) {
        vc->throttleInput = 1;
        vc->steerInput = 0;
        vc->brakeInput = 0;
        runSeconds(world, kFrame);
        f.topKmh = std::max(f.topKmh, vc->speed);
        if (f.zeroTo100 < 0 && vc->speed >= 100) f.zeroTo100 = float(t + kFrame);
    }
    return f;
}

std::string panelValue(vt::World& world, int vehicle, const char* stat) {
    const std::string path = "/Canvas/VehiclePanel/Details/Details" + std::to_string(vehicle) + "/" + stat + "/Value";
    const vt::Object* o = world.findPath(path);
    if (!o || !o->getComponent<vt::Text>()) return "";
    return o->getComponent<vt::Text>()->text();
}

// With VEHICLE_FIGURES_OUT set, writes the figures measured there as tools/content/menus.py reads
// them; regenerate the content after.
void writeFigures(const std::vector<Figures>& all) {
    const char* out = std::getenv("VEHICLE_FIGURES_OUT");
    if (!out) return;
    std::ofstream f(out);
    f << "[\n";
    for (size_t i = 0; i < all.size(); ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "  {\"topKmh\": %.1f, \"zeroTo100\": %.2f}%s\n", all[i].topKmh,
                      all[i].zeroTo100, i + 1 < all.size() ? "," : "");
        f << line;
    }
    f << "]\n";
}

TEST(VehicleFigures, thePanelShowsTheTopSpeedAndZeroToHundredTheCarDrives) {
    std::vector<Figures> all;
    for (int i = 0; i < kVehicles; ++i) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        all.push_back(measure(i));
        std::printf("Vehicle%d top %.1f km/h, 0-100 %.2f s\n", i, all.back().topKmh, all.back().zeroTo100);
    }
    writeFigures(all);
    auto session = makeSession();
    vt::World& menu = session->world();
    ASSERT_TRUE(loadScene(menu, "MainMenuVortrel"));
    for (int i = 0; i < kVehicles; ++i) {
        SCOPED_TRACE("Vehicle" + std::to_string(i));
        const Figures& f = all[i];
        float shownTop = -1, shownSprint = -1;
        ASSERT_EQ(std::sscanf(panelValue(menu, i, "Speed").c_str(), "%f km/h", &shownTop), 1)
            << '"' << panelValue(menu, i, "Speed") << '"';
        ASSERT_EQ(std::sscanf(panelValue(menu, i, "Sprint").c_str(), "%f s", &shownSprint), 1)
            << '"' << panelValue(menu, i, "Sprint") << '"';
        // The panel rounds to whole km/h and tenths of a second.
        EXPECT_NEAR(shownTop, f.topKmh, 2.0f);
        ASSERT_GT(f.zeroTo100, 0) << "never reached 100 km/h";
        EXPECT_NEAR(shownSprint, f.zeroTo100, 0.2f);
    }
}

}  // namespace
}  // namespace content::test
