// Every whole checkpoint level is driven to its end by the bot with each of the eleven vehicles,
// inside the level's time limit; a failure prints where the car was, second by second.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "ContentSupport.hpp"
#include "game/Game.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

struct BotRun {
    bool complete = false;
    int used = 0;  // seconds on the level clock
    int limit = 0;
    std::string trace;
};

BotRun drive(int level, int vehicle) {
    BotRun run;
    auto session = makeSession();
    vt::World& world = session->world();
    auto& settings = world.service<vt::Settings>();
    settings.set(keys::SelectedTask, level);
    settings.set(keys::SelectedBus, vehicle);
    LogWatch log;  // keeps the route's info lines off the test output
    if (!loadScene(world, "GamePlayVortrel")) return run;
    game::Bot bot(world);
    auto* gp = world.findFirst<game::TruckGamePlay>();
    if (!gp) return run;
    std::ostringstream trace;
    double nextNote = 0;
    // Ten minutes of frames is far beyond every limit; the clock fails the level long before.
    for (int frame = 0; frame < 36000 && !gp->levelOver(); ++frame) {
        bot.beforeFrame();
        world.step(kFrame);
        if (world.time().time >= nextNote) {
            nextNote += 1.0;
            if (vt::Object* car = world.findWithTag("Player")) {
                const vt::Vec3 p = car->transform().position();
                auto* vc = car->getComponent<vt::VehicleController>();
                char line[160];
                std::snprintf(line, sizeof line, "t %5.1f  at (%7.1f, %5.1f, %7.1f)  %5.1f km/h  for %s\n",
                              world.time().time, p.x, p.y, p.z, vc ? vc->speed : 0.0f,
                              bot.target() ? bot.target()->name().c_str() : "-");
                trace << line;
            }
        }
    }
    run.complete = gp->levelOver() && gp->GameCompleteController && gp->GameCompleteController->activeSelf();
    run.used = gp->totalPlayTime;
    run.limit = gp->levelPlayTime;
    run.trace = trace.str() + log.joined();
    return run;
}

class RouteDrive : public ::testing::TestWithParam<int> {};

TEST_P(RouteDrive, theBotFinishesInsideTheLimitWithEveryVehicle) {
    const int level = GetParam();
    for (int vehicle = 0; vehicle < 11; ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        const BotRun run = drive(level, vehicle);
        EXPECT_TRUE(run.complete) << run.trace;
        EXPECT_LE(run.used, run.limit) << run.trace;
        // The starter car driven well keeps a good share of the clock, but not most of it: a
        // limit that generous would pay the best bonus for any drive at all.
        if (vehicle == 0) {
            EXPECT_GE(run.used * 100, run.limit * 35) << run.used << " of " << run.limit << " s";
            EXPECT_LE(run.used * 100, run.limit * 80) << run.used << " of " << run.limit << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WholeLevels, RouteDrive, ::testing::Values(0, 1, 2, 4, 5, 6, 8, 13, 14),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace content::test
