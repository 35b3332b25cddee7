// The bot on foot: it walks the walker to the nearest vehicle that is there to be got into, with
// the walk axes only, and presses the get-in key once the get-in button shows.
#include <gtest/gtest.h>

#include <vector>

#include "BotStep.hpp"
#include "game/Game.hpp"
#include "game/missions/DudeWalk.hpp"
#include "game/missions/FarmerController.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterMotor.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {


// A flat yard with a walking player at the origin and one bare object per parked position. The
// world is declared first because the members below are created in it, and it is therefore
// destroyed last.
struct Yard {
    vt::World world;
    vt::Input& input = world.service<vt::Input>();
    vt::Object& dude = world.createObject("Dude");
    vt::Object& getIn = world.createObject("GetIn");
    std::vector<vt::Object*> vehicles;
    game::FarmerController* farmer = nullptr;

    explicit Yard(const std::vector<vt::Vec3>& parked) {
        world.createObject("Ground").addComponent<vt::PlaneCollider>();
        dude.setTag("Player");
        dude.transform().setPosition({0, 0.05f, 0});
        auto& body = dude.addComponent<vt::Rigidbody>();
        body.mass = 75;
        auto& capsule = dude.addComponent<vt::CapsuleCollider>();
        capsule.radius = 0.35f;
        capsule.height = 1.8f;
        // Half of the 1.8 height, so the bottom of the capsule sits at the object's origin and the
        // position set above is that of the feet.
        capsule.center = {0, 0.9f, 0};
        dude.addComponent<vt::CharacterMotor>();
        dude.addComponent<game::DudeWalk>();
        farmer = &dude.addComponent<game::FarmerController>();
        for (std::size_t i = 0; i < parked.size(); ++i) {
            vt::Object& v = world.createObject("Vehicle" + std::to_string(i));
            v.transform().setPosition(parked[i]);
            world.createObject("ExitPoint", &v);
            // The same order as `parked`, so an index into one is valid for the other; the farmer
            // gets the same list.
            vehicles.push_back(&v);
            farmer->vehicles.emplace_back(&v);
        }
        farmer->Dude = &dude;
        farmer->SelectButton = &getIn;
        getIn.setActive(false);  // as the level has it, until a vehicle is in reach
    }
};

struct WalkCase {
    const char* what;
    std::vector<vt::Vec3> parked;
    // One entry for each of `parked`; `expected` is an index into the same list.
    std::vector<bool> there;  // switched on
    int expected;
};

TEST(BotOnFoot, walksToTheNearestVehicleThereAndPressesTheGetInKeyWhenOffered) {
    const WalkCase cases[] = {
        {"one straight ahead", {{0, 0, 25}}, {true}, 0},
        {"one behind to the left", {{-20, 0, -15}}, {true}, 0},
        {"the nearer of two", {{30, 0, 10}, {-12, 0, 18}}, {true, true}, 1},
        {"the nearest is switched off", {{0, 0, 15}, {25, 0, 20}}, {false, true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Yard yard(c.parked);
        // Switched before the bot is made, so it never sees the yard with the wrong vehicles on.
        for (std::size_t i = 0; i < c.there.size(); ++i) yard.vehicles[i]->setActive(c.there[i]);
        game::Bot bot(yard.world);
        bool pressed = false;
        // 60 * 30 is 1800 frames, or 30 seconds of stepping, before the bot counts as stuck. The
        // bot acts before each step and the key is read after it, so the loop ends on the very
        // frame of the press.
        for (int i = 0; i < 60 * 30 && !pressed; ++i) {
            bot.beforeFrame();
            yard.world.step(kFrame);
            pressed = yard.input.getKeyDown("E");
        }
        ASSERT_TRUE(pressed) << "the bot never pressed the get-in key";
        EXPECT_TRUE(yard.getIn.activeSelf());
        EXPECT_EQ(yard.farmer->selectedVehicle.get(), yard.vehicles[std::size_t(c.expected)]);
        // Measured to the parked position in the table, so it also shows that the walker really
        // crossed the yard before the key was pressed.
        const float d = vt::distance(yard.dude.transform().position(), c.parked[std::size_t(c.expected)]);
        EXPECT_LE(d, yard.farmer->minDistanceFromVehicle);
        // The press is a tap: the key is let go the frame after.
        bot.beforeFrame();
        yard.world.step(kFrame);
        EXPECT_FALSE(yard.input.getKey("E"));
    }
}

}  // namespace
