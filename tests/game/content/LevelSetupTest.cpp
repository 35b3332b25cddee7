// The gameplay scene turned into one level: only the chosen level and vehicle stay, and the car
// stands still on its start point through the countdown, on its wheels, on the road.
#include <gtest/gtest.h>

#include "ContentSupport.hpp"
#include "game/missions/FarmerController.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// The level played on foot until the walker gets into a farm vehicle.
constexpr int kOnFootLevel = 12;

struct Setup {
    int level;
    int vehicle;
};

void checkSetup(const Setup& s) {
    SCOPED_TRACE("level " + std::to_string(s.level) + ", vehicle " + std::to_string(s.vehicle));
    auto session = makeSession();
    vt::World& world = session->world();
    auto& settings = world.service<vt::Settings>();
    settings.set(keys::SelectedTask, s.level);
    settings.set(keys::SelectedBus, s.vehicle);
    LogWatch log;
    ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
    runSeconds(world, 3.0);  // inside the countdown's wait: the car is held

    vt::Object* levels = world.findPath("/Levels");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->children().size(), 1u);
    vt::Object& level = *levels->children()[0];
    EXPECT_EQ(level.name(), "Level" + std::to_string(s.level));
    EXPECT_TRUE(level.activeInHierarchy());

    vt::Object* vehicles = world.findPath("/Vehicles");
    ASSERT_NE(vehicles, nullptr);
    ASSERT_EQ(vehicles->children().size(), 1u);
    vt::Object& car = *vehicles->children()[0];
    EXPECT_EQ(car.name(), "Vehicle" + std::to_string(s.vehicle));
    auto* info = level.getComponent<game::LevelInfoRickShaw>();
    ASSERT_NE(info, nullptr);
    const vt::Vec3 start = info->RickShawPosition->transform().position();
    const vt::Vec3 at = car.transform().position();
    EXPECT_NEAR(at.x, start.x, 0.5f);
    EXPECT_NEAR(at.z, start.z, 0.5f);
    if (s.level == kOnFootLevel) {
        // The walker is the player there: the chosen car waits out the level, switched off
        // where it was placed.
        EXPECT_FALSE(car.activeSelf());
        vt::Object* walker = world.findWithTag("Player");
        ASSERT_NE(walker, nullptr);
        EXPECT_NE(walker->getComponent<game::FarmerController>(), nullptr);
    } else {
        EXPECT_TRUE(car.activeInHierarchy());
        EXPECT_EQ(world.findWithTag("Player"), &car);
        // Settled on its suspension, a few centimetres down: its hull would sit 0.3 m lower, and
        // a car that missed the road would be far below.
        EXPECT_GT(at.y, start.y - 0.2f);
        EXPECT_LT(at.y, start.y);
        EXPECT_GT(car.transform().up().y, 0.98f);
        auto* vc = car.getComponent<vt::VehicleController>();
        ASSERT_NE(vc, nullptr);
        EXPECT_LT(vc->speed, 1.0f);
    }

    auto* gp = world.findFirst<game::TruckGamePlay>();
    ASSERT_NE(gp, nullptr);
    ASSERT_TRUE(gp->GamePlayTimeText);
    EXPECT_EQ(gp->GamePlayTimeText->text(), game::TruckGamePlay::clockText(info->LevelTime));
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

TEST(LevelSetup, everyLevelKeepsOnlyItselfAndPutsTheStarterCarOnItsStart) {
    for (int level = 0; level < 20; ++level) checkSetup({level, 0});
}

TEST(LevelSetup, everyVehicleStandsOnItsWheelsAtTheFirstLevelsStart) {
    for (int vehicle = 0; vehicle < 11; ++vehicle) checkSetup({0, vehicle});
}

// The countdown's "Go" celebrates on the first active start line it finds; a level without one
// would set off with no line at all. Each level's own line lights its particles within the
// countdown and is gone a little after (its celebration, then one more second).
TEST(LevelSetup, everyLevelStartsFromItsOwnLineThatCelebratesGo) {
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto session = makeSession();
        vt::World& world = session->world();
        world.service<vt::Settings>().set(keys::SelectedTask, level);
        world.service<vt::Settings>().set(keys::SelectedBus, 0);
        ASSERT_TRUE(loadScene(world, "GamePlayVortrel"));
        runSeconds(world, 1.0);  // the level is switched on; the countdown is still waiting
        const std::string line = "/Levels/Level" + std::to_string(level) + "/StartLine";
        vt::Object* start = world.findPath(line);
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->activeInHierarchy());
        vt::Object* particles = world.findPath(line + "/Particles");
        ASSERT_NE(particles, nullptr);
        EXPECT_FALSE(particles->activeInHierarchy());
        bool celebrated = false;
        for (int frame = 0; frame < int(16.0 / kFrame) && world.findPath(line); ++frame) {
            world.step(kFrame);
            if (vt::Object* p = world.findPath(line + "/Particles")) celebrated |= p->activeInHierarchy();
        }
        EXPECT_TRUE(celebrated);
        EXPECT_EQ(world.findPath(line), nullptr);
    }
}

}  // namespace
}  // namespace content::test
