// The on-foot driver: reach, the choice between vehicles, and the on-foot and driving states
// (buttons, cameras, icons, figures, fuel, the player's tag and the controls).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "MissionScene.hpp"
#include "game/missions/FarmerController.hpp"
#include "platform/core/Log.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {
namespace {

// A walker at the origin and four vehicles far off, each with its exit point as first child;
// the walker's FarmerController knows every piece of the on-foot and driving screens.
struct FarmScene {
    vt::World world;
    vt::Object& dude = world.createObject("Dude");
    std::vector<vt::Object*> vehicles;
    vt::Object& mainCamera = world.createObject("RCC_Camera");
    vt::Object& getIn = world.createObject("GetIn");
    vt::Object& getOut = world.createObject("GetOut");
    vt::Object& drive = world.createObject("RCC_Canves");
    vt::Object& joystick = world.createObject("WalkPad");
    // By kind: 0 tractor with trolley, 1 harvester, 2 tractor.
    std::array<vt::Object*, 3> icons{}, men{}, fuels{};
    FarmerController* farmer = nullptr;
    vt::VehicleCamera* rig = nullptr;

    // Everything is wired before the single step at the end, so the controller's first frame sees
    // a complete scene. Tests then start from the on-foot state that frame sets up.
    FarmScene() {
        dude.setTag("Player");
        rig = &mainCamera.addComponent<vt::VehicleCamera>();
        const char* kinds[] = {"TractorTrolley", "Harvester", "Tractor", "Spare"};
        for (int i = 0; i < 4; ++i) {
            vt::Object& v = world.createObject(kinds[i]);
            // The vehicles stand at x 1000, 1100, 1200 and 1300, so none is in reach until a test
            // calls place().
            v.transform().setPosition({1000.0f + 100 * i, 0, 0});
            // Created before the body so that it is the first child, which is where the
            // getting-out check looks for it.
            vt::Object& exit = world.createObject("ExitPoint", &v);
            exit.transform().setLocalPosition({-2, 0, 0});
            world.createObject("Body", &v);
            // Switched off: the controller's tag and control flags are what the cases read.
            v.addComponent<vt::VehicleController>().setEnabled(false);
            vehicles.push_back(&v);
        }
        // Only the first three kinds have an icon, a figure and a fuel display. The fourth
        // vehicle, "Spare", has none, which gives the tests a vehicle that can be driven without
        // any of them.
        for (int k = 0; k < 3; ++k) {
            icons[k] = &world.createObject(std::string("Icon") + kinds[k]);
            men[k] = &world.createObject(std::string("Man") + kinds[k]);
            fuels[k] = &world.createObject(std::string("Fuel") + kinds[k]);
        }
        farmer = &dude.addComponent<FarmerController>();
        // The order here is the index order that decides which vehicle is offered and which
        // display set belongs to it.
        for (vt::Object* v : vehicles) farmer->vehicles.emplace_back(v);
        farmer->TractorTralliIcon = icons[0];
        farmer->HarvestIcon = icons[1];
        farmer->TractorIcon = icons[2];
        farmer->TractorTralliMan = men[0];
        farmer->HarvestMan = men[1];
        farmer->TractorMan = men[2];
        farmer->TractorTralliFuel = fuels[0];
        farmer->ThresherFuel = fuels[1];
        farmer->TractorFuel = fuels[2];
        farmer->Maincamera = &mainCamera;
        farmer->Dude = &dude;
        farmer->SelectButton = &getIn;
        farmer->DisSelectButton = &getOut;
        farmer->DriveController = &drive;
        farmer->JoyStick = &joystick;
        step(1);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) world.step(kFrame);
    }
    // Past the next reach test, which comes every scaled second.
    void nextLook() { step(61); }
    // Puts the vehicle on the x axis, so the value is its distance from the walker only while the
    // walker stands at the origin.
    void place(int vehicle, float distance) { vehicles[std::size_t(vehicle)]->transform().setPosition({distance, 0, 0}); }
    // The get-in button is left out on purpose: on foot it may be shown or hidden, depending on
    // whether a vehicle is in reach.
    bool onFootScreen() const {
        return dude.activeSelf() && joystick.activeSelf() && !mainCamera.activeSelf() && !drive.activeSelf() &&
               !getOut.activeSelf();
    }
};

TEST(FarmerController, startsOnFootWithEveryVehicleScreenHiddenAndNoVehicleTagged) {
    FarmScene s;
    EXPECT_TRUE(s.onFootScreen());
    EXPECT_FALSE(s.getIn.activeSelf());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(s.icons[k]->activeSelf());
        EXPECT_FALSE(s.men[k]->activeSelf());
        EXPECT_FALSE(s.fuels[k]->activeSelf());
    }
    // Covers all four vehicles, including the one without displays, because the tag and control
    // flag do not depend on the kind.
    for (vt::Object* v : s.vehicles) {
        EXPECT_FALSE(v->compareTag("Player")) << v->name();
        EXPECT_FALSE(v->getComponent<vt::VehicleController>()->isPlayerControlled) << v->name();
    }
}

struct ReachCase {
    float distance;
    bool offered;
};

class Reach : public ::testing::TestWithParam<ReachCase> {};

// The button and the selection must agree: a vehicle is selected exactly when the button is shown.
// A distance of 10 is still in reach and 10.01 is not.
TEST_P(Reach, aVehicleIsOfferedUpToAndIncludingTheReach) {
    const ReachCase c = GetParam();
    FarmScene s;
    s.place(1, c.distance);
    s.nextLook();
    EXPECT_EQ(s.getIn.activeSelf(), c.offered) << c.distance;
    EXPECT_EQ(s.farmer->selectedVehicle.get() == s.vehicles[1], c.offered) << c.distance;
}

// Test names may not contain a decimal point, so the distance is written in whole centimetres:
// 10.0 becomes "1000cm".
INSTANTIATE_TEST_SUITE_P(Distances, Reach,
                         ::testing::Values(ReachCase{10.0f, true}, ReachCase{9.99f, true}, ReachCase{10.01f, false},
                                           ReachCase{0.0f, true}, ReachCase{25.0f, false}),
                         [](const auto& info) { return std::to_string(int(info.param.distance * 100)) + "cm"; });

// Index 2 is 3 away and index 1 is 8 away, both within 10. The first match in list order wins, not
// the nearest.
TEST(FarmerController, withTwoVehiclesInReachTheLowerIndexIsOfferedEvenWhenFarther) {
    FarmScene s;
    s.place(2, 3);
    s.place(1, 8);
    s.nextLook();
    EXPECT_EQ(s.farmer->selectedVehicle.get(), s.vehicles[1]);
}

TEST(FarmerController, walkingOutOfReachHidesTheButtonAndClearsTheSelection) {
    FarmScene s;
    s.place(0, 5);
    s.nextLook();
    ASSERT_TRUE(s.getIn.activeSelf());
    // Moving the vehicle has the same effect as walking away, as only the distance between the two
    // matters. The change shows at the next timed reach test, hence nextLook() again.
    s.place(0, 30);
    s.nextLook();
    EXPECT_FALSE(s.getIn.activeSelf());
    EXPECT_FALSE(s.farmer->selectedVehicle);
}

struct EntryCase {
    int index;
    int kind;  // the icon, figure and fuel display shown; -1 none
};

class GettingIn : public ::testing::TestWithParam<EntryCase> {};

// Runs one full round for each vehicle: get in, check every piece of the screen, drive off, get
// out and check that each piece is back.
TEST_P(GettingIn, showsTheDrivingScreenAndHandsTheVehicleTheTagAndTheControlsThenGettingOutUndoesIt) {
    const EntryCase c = GetParam();
    FarmScene s;
    vt::Object& vehicle = *s.vehicles[std::size_t(c.index)];
    auto* car = vehicle.getComponent<vt::VehicleController>();
    s.place(c.index, 6);
    // VehicleSelection() takes no argument and acts on the vehicle chosen by the last reach test,
    // so that test has to happen first.
    s.nextLook();
    // Started after the reach test so that it holds only what getting in logs.
    vt::LogCapture log;
    s.farmer->VehicleSelection();
    EXPECT_TRUE(log.contains("vehicle at index " + std::to_string(c.index)));
    EXPECT_FALSE(s.dude.activeSelf());
    EXPECT_FALSE(s.joystick.activeSelf());
    EXPECT_FALSE(s.getIn.activeSelf());
    EXPECT_TRUE(s.getOut.activeSelf());
    EXPECT_TRUE(s.mainCamera.activeSelf());
    EXPECT_TRUE(s.drive.activeSelf());
    EXPECT_TRUE(vehicle.compareTag("Player"));
    EXPECT_TRUE(car->isPlayerControlled);
    EXPECT_EQ(s.rig->target.get(), car) << "the driving camera follows the vehicle got into";
    // With kind -1 the comparison is false for every k, so the same loop demands that nothing is
    // shown for the fourth vehicle.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(s.icons[k]->activeSelf(), k == c.kind) << k;
        EXPECT_EQ(s.men[k]->activeSelf(), k == c.kind) << k;
        EXPECT_EQ(s.fuels[k]->activeSelf(), k == c.kind) << k;
    }
    EXPECT_EQ(s.farmer->isTractorTralli, c.kind == 0);
    EXPECT_EQ(s.farmer->isThresher, c.kind == 1);
    EXPECT_EQ(s.farmer->isTractor, c.kind == 2);

    // Drive it off somewhere, then get out.
    vehicle.transform().setPosition({40, 0, 25});
    // Left pressed so that the zero checked after getting out proves the input was cleared and not
    // merely never set.
    car->throttleInput = 1;
    s.step(1);
    s.farmer->VehicleDisSelection();
    EXPECT_TRUE(s.onFootScreen());
    // The exit point is a child and has moved with the vehicle. Its local offset of -2 puts the
    // walker at {38, 0, 25}, not at the spot where it got in.
    EXPECT_LT(vt::distance(s.dude.transform().position(), vehicle.children().front()->transform().position()), 1e-4f);
    EXPECT_FALSE(vehicle.compareTag("Player"));
    EXPECT_FALSE(car->isPlayerControlled);
    EXPECT_EQ(car->throttleInput, 0.0f) << "a vehicle left does not drive on";
    EXPECT_EQ(car->handbrakeInput, 1.0f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(s.icons[k]->activeSelf()) << k;
        EXPECT_FALSE(s.men[k]->activeSelf()) << k;
        EXPECT_FALSE(s.fuels[k]->activeSelf()) << k;
    }
    EXPECT_FALSE(s.farmer->isTractorTralli || s.farmer->isThresher || s.farmer->isTractor);
}

// Indices 0 to 2 map to the kind of the same number, and index 3 maps to none.
INSTANTIATE_TEST_SUITE_P(Vehicles, GettingIn,
                         ::testing::Values(EntryCase{0, 0}, EntryCase{1, 1}, EntryCase{2, 2}, EntryCase{3, -1}),
                         [](const auto& info) { return "index" + std::to_string(info.param.index); });

// Getting in at index 0 shows only the first icon and figure. Switching on a different icon and a
// different figure by hand shows that getting out clears the whole set and not just the current
// kind.
TEST(FarmerController, gettingOutHidesEveryIconAndFigureWhicheverWereShown) {
    FarmScene s;
    s.place(0, 4);
    s.nextLook();
    s.farmer->VehicleSelection();
    // Left on by something else meanwhile: getting out still clears them.
    s.icons[2]->setActive(true);
    s.men[1]->setActive(true);
    s.farmer->VehicleDisSelection();
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(s.icons[k]->activeSelf()) << k;
        EXPECT_FALSE(s.men[k]->activeSelf()) << k;
    }
}

TEST(FarmerController, whileDrivingTheGetInButtonStaysHiddenEvenWithOtherVehiclesNear) {
    FarmScene s;
    s.place(2, 4);
    s.nextLook();
    s.farmer->VehicleSelection();
    // Both newcomers have lower indices and stand closer than the vehicle being driven, so either
    // would win the choice if reach tests still changed the selection while driving.
    s.place(0, 2);
    s.place(1, 3);
    // Three rounds pass several reach tests, so a selection that changed only on a later one would
    // be caught too.
    for (int i = 0; i < 3; ++i) s.nextLook();
    EXPECT_FALSE(s.getIn.activeSelf());
    EXPECT_EQ(s.farmer->selectedVehicle.get(), s.vehicles[2]);
}

TEST(FarmerController, aGetInPressAfterTheVehicleWentLeavesTheWalkerOnFoot) {
    FarmScene s;
    s.place(1, 5);
    s.nextLook();
    ASSERT_TRUE(s.getIn.activeSelf());
    s.world.destroy(*s.vehicles[1]);
    // Lets the destruction take effect, so that the press finds a selection whose object is gone.
    s.step(1);
    vt::LogCapture log;
    s.farmer->VehicleSelection();
    EXPECT_TRUE(log.contains("No Vehicle Selected ........"));
    // Getting in must check the vehicle before it hides the walker, otherwise neither screen would
    // be usable.
    EXPECT_TRUE(s.onFootScreen()) << "hiding the walker would leave nothing to walk or drive";
    EXPECT_FALSE(s.getIn.activeSelf());
}

TEST(FarmerController, gettingOutOfAVehicleThatWentPutsTheWalkerBackWhereItGotIn) {
    FarmScene s;
    s.dude.transform().setPosition({3, 0, 4});
    s.place(0, 3);
    // Replaces the position just set by place(). The walker is at {3, 0, 4}, so the vehicle is now
    // 5 away and in reach.
    s.vehicles[0]->transform().setPosition({3, 0, 9});
    s.nextLook();
    s.farmer->VehicleSelection();
    // The exit point is a child of this vehicle and goes with it, so getting out has to fall back
    // on the position remembered from getting in.
    s.world.destroy(*s.vehicles[0]);
    s.step(1);
    vt::LogCapture log;
    s.farmer->VehicleDisSelection();
    EXPECT_TRUE(s.onFootScreen());
    EXPECT_EQ(s.dude.transform().position(), (vt::Vec3{3, 0, 4}));
    EXPECT_TRUE(log.contains("no exit point"));
}

// Uses its own small world because it needs a second object tagged "Player", created before the
// walker and not listed in the controller's vehicles.
TEST(FarmerController, theVehiclePlacedForThePlayerSitsTheLevelOutWhileTheWalkerIsThePlayer) {
    vt::World world;
    vt::Object& chosen = world.createObject("Vehicle3");
    chosen.setTag("Player");
    chosen.addComponent<vt::VehicleController>().setEnabled(false);
    vt::Object& dude = world.createObject("Dude");
    dude.setTag("Player");
    vt::Object& tractor = world.createObject("Tractor");
    world.createObject("ExitPoint", &tractor);
    tractor.addComponent<vt::VehicleController>().setEnabled(false);
    auto& farmer = dude.addComponent<FarmerController>();
    farmer.vehicles.emplace_back(&tractor);
    farmer.Dude = &dude;
    world.step(kFrame);
    EXPECT_FALSE(chosen.activeSelf());
    EXPECT_TRUE(dude.activeSelf());
    // A listed vehicle stays in the level; only the tagged one outside the list is switched off.
    EXPECT_TRUE(tractor.activeSelf());
    // Two objects were given the tag, and after the first frame a lookup has to return the walker.
    EXPECT_EQ(world.findWithTag("Player"), &dude);
}

}  // namespace
}  // namespace game::test
