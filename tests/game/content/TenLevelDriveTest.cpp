// Each of the ten levels of the ten-level game is driven by the bot from its start marker to its
// destination, in the shipped play scene; a failure prints where the car was, second by second.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "ContentSupport.hpp"
#include "game/Game.hpp"
#include "game/play/DestinationManager.hpp"
#include "game/play/GameManager.hpp"
#include "game/play/PlayerPositionManager.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

class TenLevelDrive : public ::testing::TestWithParam<int> {};

TEST_P(TenLevelDrive, theBotReachesTheLevelsDestinationAndCompletesIt) {
    const int level = GetParam();
    auto session = makeSession();
    vt::World& world = session->world();
    game::PlayerPositionManager::currentLevel = level;
    vt::LogCapture log;
    ASSERT_TRUE(loadScene(world, "TenLevelVortrel"));
    auto* manager = world.findFirst<game::GameManager>();
    ASSERT_TRUE(manager && manager->levelCompleteMenu);
    world.step(kFrame);  // the other levels go at the end of the first frame
    const auto destinations = world.findAll<game::DestinationManager>();
    ASSERT_EQ(destinations.size(), 1u) << "only the chosen level's destination is left";
    vt::Object* car = world.findWithTag("Player");
    ASSERT_TRUE(car);
    const vt::Vec3 start = car->transform().position();
    game::Bot bot(world);
    std::ostringstream trace;
    double nextNote = 0;
    // Two minutes is far beyond the longest road at the bot's pace.
    for (int frame = 0; frame < 7200 && !manager->levelCompleteMenu->activeSelf(); ++frame) {
        bot.beforeFrame();
        world.step(kFrame);
        if (world.time().time >= nextNote) {
            nextNote += 1.0;
            const vt::Vec3 p = car->transform().position();
            auto* vc = car->getComponent<vt::VehicleController>();
            char line[160];
            std::snprintf(line, sizeof line, "t %5.1f  at (%7.1f, %5.1f, %7.1f)  %5.1f km/h  for %s\n",
                          world.time().time, p.x, p.y, p.z, vc ? vc->speed : 0.0f,
                          bot.target() ? bot.target()->name().c_str() : "-");
            trace << line;
        }
    }
    EXPECT_TRUE(manager->levelCompleteMenu->activeSelf()) << "level " << level << "\n" << trace.str();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(log.count("inside the triggerEnter" + car->name()), 1u) << "level " << level;
    EXPECT_GT(vt::distance(car->transform().position(), start), 100.0f) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TenLevelDrive, ::testing::Range(0, 10),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace content::test
