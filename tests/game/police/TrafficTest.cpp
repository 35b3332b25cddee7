// Fatal traffic: a vehicle's traffic check is armed only by a level that carries the check, and
// an armed vehicle touching a traffic car fails the level, on every contact.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ChaseScene.hpp"
#include "game/police/AvoidFromTrafficScript.hpp"
#include "game/police/TrafficEnablingCheck.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game::test {
namespace {

// Five vehicles with their checks, and a level object that may carry the arming check.
struct TrafficScene : ChaseScene {
    // Non-owning pointers filled by the constructor; the objects belong to the world. Once a test
    // destroys a vehicle, its entries in both arrays must not be used again.
    std::array<vt::Object*, 5> vehicles{};
    std::array<AvoidFromTrafficScript*, 5> checks{};
    // Starts without the arming check, so a plain scene stands for a level that does not carry one
    // until arming() is called.
    vt::Object& level = world.createObject("Level8");
    vt::Object& traffic = makeBody("Traffic", "TrafficCar");

    // Gives each vehicle the Player tag and a check of its own. Nothing here sets
    // IsTrafficAvoidCheck.
    TrafficScene() {
        for (int i = 0; i < 5; ++i) {
            vehicles[i] = &world.createObject("Vehicle" + std::to_string(i));
            vehicles[i]->setTag("Player");
            checks[i] = &vehicles[i]->addComponent<AvoidFromTrafficScript>();
        }
    }
    // Puts the arming check on the level and names the five vehicles. Adding it arms nothing yet:
    // the level has to run its first frame, so callers follow this with frames(1).
    TrafficEnablingCheck& arming() {
        auto& c = level.addComponent<TrafficEnablingCheck>();
        c.Jeep1 = checks[0];
        c.Jeep2 = checks[1];
        c.Jeep3 = checks[2];
        c.Jeep4 = checks[3];
        c.Jeep5 = checks[4];
        return c;
    }
};

// gameOvers is the count expected after one contact; the test doubles it for the second.
struct Hit {
    bool levelHasCheck;
    const char* tag;
    int gameOvers;
};

class TrafficHit : public ::testing::TestWithParam<Hit> {};

// Hands the contact straight to one vehicle's handler, without physics, so only the arming flag
// and the other body's tag decide the result.
TEST_P(TrafficHit, onlyAnArmedVehicleTouchingATrafficCarFailsTheLevel) {
    const Hit c = GetParam();
    TrafficScene s;
    if (c.levelHasCheck) s.arming();
    // The level arms its vehicles in this frame. Without it the armed rows would behave like the
    // disarmed ones.
    s.frames(1);
    vt::Object& other = s.makeBody("Other", c.tag);
    s.checks[2]->onCollisionEnter(ChaseScene::hitBy(other));
    EXPECT_EQ(s.ends.gameOver, c.gameOvers) << c.tag;
    EXPECT_EQ(s.ends.reason, c.gameOvers ? "CRASHED INTO TRAFFIC" : "") << c.tag;
    // Every such contact sends it again.
    s.checks[2]->onCollisionEnter(ChaseScene::hitBy(other));
    // The count runs on over both contacts: an armed hit goes from 1 to 2, the other rows stay at
    // 0.
    EXPECT_EQ(s.ends.gameOver, 2 * c.gameOvers) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(Contacts, TrafficHit,
                         ::testing::Values(Hit{true, "TrafficCar", 1}, Hit{true, "Untagged", 0}, Hit{true, "Enemy", 0},
                                           Hit{false, "TrafficCar", 0}, Hit{false, "Untagged", 0}),
                         [](const auto& info) {
                             // Builds names such as ArmedTrafficCar. gtest wants them unique and
                             // made of letters, digits or underscores, so a new row's tag has to
                             // fit that.
                             return std::string(info.param.levelHasCheck ? "Armed" : "Disarmed") + info.param.tag;
                         });

TEST(TrafficEnablingCheck, armsEveryNamedVehicleWhenItsLevelStarts) {
    TrafficScene s;
    s.arming();
    for (auto* c : s.checks) EXPECT_FALSE(c->IsTrafficAvoidCheck) << "not before the level's first frame";
    s.frames(1);
    for (auto* c : s.checks) EXPECT_TRUE(c->IsTrafficAvoidCheck);
}

TEST(TrafficEnablingCheck, aLevelThatIsNotPlayedArmsNothing) {
    TrafficScene s;
    s.arming();
    // Switched off before its first frame, so the check on it never gets to start, however many
    // frames follow.
    s.level.setActive(false);  // trimmed by the gameplay controller
    s.frames(3);
    for (auto* c : s.checks) EXPECT_FALSE(c->IsTrafficAvoidCheck);
}

TEST(TrafficEnablingCheck, vehiclesGoneBeforeTheStartAreSkippedAndTheOthersArmed) {
    TrafficScene s;
    s.arming();
    // Vehicles 0 and 3 leave gaps at the front and in the middle of the list, so the check has to
    // carry on past a missing one rather than stop there.
    s.world.destroy(*s.vehicles[0]);
    s.world.destroy(*s.vehicles[3]);
    s.frames(1);
    EXPECT_TRUE(s.checks[1]->IsTrafficAvoidCheck);
    EXPECT_TRUE(s.checks[2]->IsTrafficAvoidCheck);
    EXPECT_TRUE(s.checks[4]->IsTrafficAvoidCheck);
}

TEST(AvoidFromTrafficScript, aCarDrivenIntoATrafficCarThroughThePhysicsFailsTheLevel) {
    TrafficScene s;
    s.arming();
    vt::Object& car = s.world.createObject("Car");
    car.setTag("Player");
    // The box is 4 long, so the front starts at z = -4. At 10 units a second it gets to the
    // traffic car's centre in 0.4 s, well within the second simulated below.
    car.transform().setPosition({0, 0, -6});
    auto& body = car.addComponent<vt::Rigidbody>();
    body.setUseGravity(false);
    car.addComponent<vt::BoxCollider>().setSize({2, 2, 4});
    auto& check = car.addComponent<AvoidFromTrafficScript>();
    // Set by hand, because the level's check names only the five vehicles of the scene and not
    // this car.
    check.IsTrafficAvoidCheck = true;
    s.traffic.transform().setPosition({0, 0, 0});
    s.frames(1);
    body.setVelocity({0, 0, 10});
    s.seconds(1.0);
    EXPECT_EQ(s.ends.gameOver, 1);
}

}  // namespace
}  // namespace game::test
