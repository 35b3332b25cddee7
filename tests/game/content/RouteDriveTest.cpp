// Every whole level is driven to its end by the bot with each of the eleven vehicles, inside the
// level's time limit; a failure prints where the car was, second by second.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "ContentSupport.hpp"
#include "LevelDrive.hpp"
#include "game/Game.hpp"
#include "game/missions/CheckPointController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

constexpr int kFreeDrive = 19;

// One drive a test, so ctest spreads a level's eleven vehicles over the cores.
class RouteDrive : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(RouteDrive, theBotFinishesInsideTheLimit) {
    const auto [level, vehicle] = GetParam();
    const BotRun run = drive(level, vehicle);
    EXPECT_TRUE(run.complete) << run.trace;
    EXPECT_LE(run.used, run.limit) << run.trace;
    // The starter car driven well keeps a good share of the clock, but not most of it: a
    // limit that generous would pay the best bonus for any drive at all.
    // Free drive's long clock is the point of it: the player ends the drive when they like.
    if (vehicle == 0 && level != kFreeDrive) {
        EXPECT_GE(run.used * 100, run.limit * 35) << run.used << " of " << run.limit << " s";
        EXPECT_LE(run.used * 100, run.limit * 80) << run.used << " of " << run.limit << " s";
    }
}

TEST(CoinRun, theOutcomeCountsEveryCoinTheCarPickedUpOnTheWay) {
    const BotRun run = drive(1, 0, true);
    ASSERT_TRUE(run.complete) << run.trace;
    EXPECT_GE(run.coinsTaken, 15) << "the coin lines lie on the driving lines";
    EXPECT_EQ(run.coinsCounted, run.coinsTaken);
}

INSTANTIATE_TEST_SUITE_P(WholeLevels, RouteDrive,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16,
                                                              17, 18, 19),
                                            ::testing::Range(0, kVehicles)),
                         [](const auto& info) {
                             return "Level" + std::to_string(std::get<0>(info.param)) + "Vehicle" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The arrow rides over the player's car and turns to the live checkpoint.
TEST(TargetArrow, ridesOverThePlayersCarAndPointsAtTheLiveCheckpoint) {
    LevelScene scene(1, 0);
    ASSERT_TRUE(scene.loaded);
    vt::World& world = scene.world;
    runSeconds(world, 9.5);
    vt::Object* arrow = world.findPath("/TargetArrow");
    ASSERT_NE(arrow, nullptr);
    vt::Object* car = world.findWithTag("Player");
    ASSERT_NE(car, nullptr);
    const vt::Vec3 over = arrow->transform().position() - car->transform().position();
    EXPECT_NEAR(over.x, 0, 0.05f);
    EXPECT_NEAR(over.z, 0, 0.05f);
    EXPECT_GT(over.y, 2.0f);
    vt::Object* live = nullptr;
    for (auto* cp : world.findAll<game::CheckPointController>()) live = live ? live : &cp->object();
    ASSERT_NE(live, nullptr);
    vt::Vec3 to = live->transform().position() - car->transform().position();
    to.y = 0;
    const vt::Vec3 f = arrow->transform().forward();
    EXPECT_GT(vt::dot(f, to.normalized()), 0.99f);
    EXPECT_TRUE(world.findPath("/TargetArrow/Arrow")->activeSelf());
}

}  // namespace
}  // namespace content::test
