// What the bot reads of a chase and of traffic: the criminal's trail, point by point and then the
// criminal itself, and which cars coming its way it steers and slows for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BotStep.hpp"
#include "game/bot/BotHazards.hpp"
#include "game/police/EnemyScript.hpp"
#include "platform/core/World.hpp"
#include "platform/vehicle/PathFollower.hpp"

namespace {


// A criminal on a straight trail of points 10 m apart along +z, 45 m along it, and
// the bot's car at the origin facing +z.
struct Trail {
    vt::World world;
    vt::Object& car = world.createObject("Car");
    vt::Object& criminal = world.createObject("Criminal");
    std::vector<vt::Object*> points;
    vt::PathFollower* route = nullptr;
    game::EnemyScript* enemy = nullptr;

    Trail() {
        route = &criminal.addComponent<vt::PathFollower>();
        for (int i = 0; i < 8; ++i) {
            points.push_back(&world.createObject("WP" + std::to_string(i)));
            points.back()->transform().setPosition({0, 0, 10.0f * i});
            route->waypoints.emplace_back(points.back());
        }
        route->speed = 45 / float(kFrame);  // 45 m in its first frame
        criminal.transform().setPosition({0, 0, 0});
        world.step(kFrame);  // the follower runs ahead
        route->speed = 0;
        route->setEnabled(false);
        enemy = &criminal.addComponent<game::EnemyScript>();
        enemy->setEnabled(false);  // its start would switch it off outside the chase level
    }
};

TEST(BotHazards, followsTheCriminalsTrailPointByPointThenGoesForTheCriminal) {
    Trail s;
    game::BotHazards hazards(s.world);
    ASSERT_EQ(s.route->currentIndex(), 5);
    std::vector<std::string> targets;
    for (float z : {0.0f, 15.0f, 28.0f, 45.0f}) {
        s.car.transform().setPosition({0, 0, z});
        vt::Object* t = hazards.chaseTarget(s.car);
        targets.push_back(t ? t->name() : "-");
    }
    // Points closer than 12 m are passed; past the last point the criminal has reached, the
    // criminal.
    EXPECT_EQ(targets, (std::vector<std::string>{"WP2", "WP3", "WP4", "Criminal"}));
    s.enemy->CollisionFlage = true;
    EXPECT_EQ(hazards.chaseTarget(s.car), nullptr) << "a caught criminal is no target";
}

TEST(BotHazards, withNoCriminalThereIsNothingToChase) {
    vt::World world;
    vt::Object& car = world.createObject("Car");
    game::BotHazards hazards(world);
    EXPECT_EQ(hazards.chaseTarget(car), nullptr);
    EXPECT_GT(hazards.chaseSpeed(car, 5.0f), 1e6f);
}

struct Meeting {
    const char* what;
    vt::Vec3 at;        // where the traffic car is, the bot's car at the origin facing +z at 20 m/s
    vt::Vec3 velocity;  // its velocity
    int steer;          // -1 left, 0 none, 1 right
    bool slows;
};

class TrafficMeeting : public ::testing::TestWithParam<Meeting> {};

TEST_P(TrafficMeeting, steersAwayOnlyFromCarsThatWillComeClose) {
    const Meeting c = GetParam();
    vt::World world;
    vt::Object& car = world.createObject("Car");
    vt::Object& traffic = world.createObject("Traffic");
    traffic.setTag("TrafficCar");
    traffic.transform().setPosition(c.at);
    game::BotHazards hazards(world);
    hazards.avoid(car, 20.0f);  // sees the traffic car where it is
    world.step(kFrame);
    traffic.transform().setPosition(c.at + c.velocity * float(kFrame));
    const game::BotHazards::Advice advice = hazards.avoid(car, 20.0f);
    const int steer = advice.aim > 1 ? 1 : advice.aim < -1 ? -1 : 0;
    EXPECT_EQ(steer, c.steer) << c.what << " aim " << advice.aim;
    EXPECT_EQ(advice.speedCap < 100.0f, c.slows) << c.what << " cap " << advice.speedCap;
}

INSTANTIATE_TEST_SUITE_P(
    Cars, TrafficMeeting,
    ::testing::Values(Meeting{"oncoming a little to the right", {1.5f, 0, 30}, {0, 0, -10}, -1, true},
                      Meeting{"oncoming a little to the left", {-1.5f, 0, 30}, {0, 0, -10}, 1, true},
                      Meeting{"oncoming in the next lane", {9, 0, 30}, {0, 0, -10}, 0, false},
                      Meeting{"slower ahead in the same lane, on the left", {-1, 0, 25}, {0, 0, 9}, 1, true},
                      Meeting{"behind, going away", {0, 0, -20}, {0, 0, -10}, 0, false},
                      Meeting{"far ahead", {0, 0, 80}, {0, 0, -10}, 0, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
