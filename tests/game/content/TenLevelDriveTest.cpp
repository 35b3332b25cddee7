// Each of the ten levels of the ten-level game is driven by the bot from its start marker to its
// destination, in the shipped play scene; where the destination wants another object than the car,
// the bot pushes that object there. A failure prints where the car was, second by second.
#include <gtest/gtest.h>

#include <cmath>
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
    // The bot is there from the first frame, while every level is still in the scene.
    game::Bot bot(world);
    bot.beforeFrame();
    world.step(kFrame);  // the other levels go at the end of the first frame
    const auto destinations = world.findAll<game::DestinationManager>();
    ASSERT_EQ(destinations.size(), 1u) << "only the chosen level's destination is left";
    vt::Object* car = world.findWithTag("Player");
    ASSERT_TRUE(car);
    const std::string tag = destinations.front()->Tag;
    vt::Object* arriving = world.findWithTag(tag);
    ASSERT_TRUE(arriving) << "level " << level << " has no object tagged " << tag;
    const vt::Vec3 start = car->transform().position();
    const vt::Vec3 objectStart = arriving->transform().position();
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
            const vt::Vec3 o = arriving->transform().position();
            char line[200];
            std::snprintf(line, sizeof line, "t %5.1f  at (%7.1f, %5.1f, %7.1f)  %5.1f km/h  for %s  %s at (%7.1f, %7.1f)\n",
                          world.time().time, p.x, p.y, p.z, vc ? vc->speed : 0.0f,
                          bot.target() ? bot.target()->name().c_str() : "-", tag.c_str(), o.x, o.z);
            trace << line;
        }
    }
    EXPECT_TRUE(manager->levelCompleteMenu->activeSelf()) << "level " << level << "\n" << trace.str();
    EXPECT_EQ(world.time().timeScale, 0.0f);
    EXPECT_EQ(log.count("inside the triggerEnter" + arriving->name()), 1u) << "level " << level;
    EXPECT_GT(vt::distance(car->transform().position(), start), 100.0f) << "level " << level;
    // A pushed object went the length of the road, not just the car.
    EXPECT_GT(vt::distance(arriving->transform().position(), objectStart), 90.0f) << "level " << level;
}

// The levels whose destination wants their own object, by the tag in the shipped scene.
struct PushLevel {
    int level;
    const char* tag;
};
class TenLevelPush : public ::testing::TestWithParam<PushLevel> {};

TEST_P(TenLevelPush, onlyTheLevelsOwnObjectCompletesItAtTheDestination) {
    const PushLevel c = GetParam();
    auto session = makeSession();
    vt::World& world = session->world();
    game::PlayerPositionManager::currentLevel = c.level;
    ASSERT_TRUE(loadScene(world, "TenLevelVortrel"));
    world.step(kFrame);
    auto* manager = world.findFirst<game::GameManager>();
    const auto destinations = world.findAll<game::DestinationManager>();
    ASSERT_TRUE(manager && manager->levelCompleteMenu);
    ASSERT_EQ(destinations.size(), 1u);
    EXPECT_EQ(destinations.front()->Tag, c.tag);
    const auto objects = world.findAllWithTag(c.tag);
    ASSERT_EQ(objects.size(), 1u) << "one " << c.tag << " left in level " << c.level;
    vt::Object* object = objects.front();
    vt::Object* car = world.findWithTag("Player");
    ASSERT_TRUE(car);
    const vt::Vec3 goal = destinations.front()->object().transform().position();
    // It starts on the road between the car and the destination, a short way ahead of the car.
    const vt::Vec3 at = object->transform().position();
    EXPECT_LT(std::fabs(at.x - car->transform().position().x), 4.0f);
    EXPECT_GT(at.z, car->transform().position().z + 10.0f);
    EXPECT_LT(at.z, goal.z - 50.0f);

    // The car alone, parked in the destination, completes nothing.
    car->transform().setPosition({goal.x, 0.5f, goal.z});
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    EXPECT_FALSE(manager->levelCompleteMenu->activeSelf()) << "the car is not the " << c.tag;
    // The object dropped into it does.
    vt::LogCapture log;
    object->transform().setPosition({goal.x - 3.0f, 1.0f, goal.z});
    for (int i = 0; i < 30 && !manager->levelCompleteMenu->activeSelf(); ++i) world.step(kFrame);
    EXPECT_TRUE(manager->levelCompleteMenu->activeSelf());
    EXPECT_EQ(log.count("inside the triggerEnter" + object->name()), 1u);
}

INSTANTIATE_TEST_SUITE_P(PushLevels, TenLevelPush,
                         ::testing::Values(PushLevel{1, "Ball"}, PushLevel{3, "Cargo"}, PushLevel{5, "Ball"},
                                           PushLevel{7, "Cargo"}, PushLevel{9, "Cargo"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

INSTANTIATE_TEST_SUITE_P(EveryLevel, TenLevelDrive, ::testing::Range(0, 10),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace content::test
