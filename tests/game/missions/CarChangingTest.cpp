// The mid-level vehicle change: markers tagged "Collider" run four cases in order; the first and
// third swap the body and the wheel models a second after their contact.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "MissionScene.hpp"
#include "game/missions/CarChanging.hpp"
#include "platform/core/Log.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game::test {
namespace {

// Drives the player through tagged markers and checks how CarChanging counts the contacts and
// swaps the car's body and wheels. The enumerators index both the body and wheel tables, so a body
// and its four wheels share a number. ChangeScene builds three bodies, connects the changer to the
// vehicle controller and places the markers; the tests call pass() and let time run. The count
// moves at the contact but the swap comes a second later, so the order of checks and waiting
// matters.
enum Body { Start, Second, Third };

struct ChangeScene : MissionScene {
    vt::VehicleController* vehicle = nullptr;
    CarChanging* changer = nullptr;
    std::array<vt::Object*, 3> bodies{};
    std::array<std::array<vt::Object*, 4>, 3> wheels{};  // FL, FR, RL, RR of each body
    std::vector<vt::Object*> markers;

    explicit ChangeScene(int markerCount = 6) {
        const char* names[] = {"Chassis", "ModelCar_1", "ModelCar_2"};
        const char* wheelNames[] = {"FL", "FR", "RL", "RR"};
        for (int b = 0; b < 3; ++b) {
            bodies[b] = &world.createObject(names[b], &player);
            for (int w = 0; w < 4; ++w)
                // The starting wheels hang off the car itself, the others off their body.
                wheels[b][w] = &world.createObject(std::string(wheelNames[w]) + std::to_string(b),
                                                   b == 0 ? &player : bodies[b]);
        }
        // Leaves the starting body as the only one showing, which shown() needs in order to return
        // Start at the outset.
        bodies[Second]->setActive(false);
        bodies[Third]->setActive(false);
        vehicle = &player.addComponent<vt::VehicleController>();
        vehicle->setEnabled(false);  // only its wheel references matter here
        // Gives the controller the starting wheels, in the order front left, front right, rear
        // left, rear right, so that a later change of references can be seen.
        vehicle->setWheelModels(wheels[0][0], wheels[0][1], wheels[0][2], wheels[0][3]);
        changer = &player.addComponent<CarChanging>();
        changer->MainParent = vehicle;
        changer->MainParentChasis = bodies[Start];
        changer->ModelCar_1 = bodies[Second];
        changer->ModelCar_2 = bodies[Third];
        changer->FL1 = wheels[1][0];
        changer->FR1 = wheels[1][1];
        changer->RL1 = wheels[1][2];
        changer->RR1 = wheels[1][3];
        changer->FL2 = wheels[2][0];
        changer->FR2 = wheels[2][1];
        changer->RL2 = wheels[2][2];
        changer->RR2 = wheels[2][3];
        for (int i = 0; i < markerCount; ++i) {
            vt::Object& m = world.createObject("Marker" + std::to_string(i));
            m.setTag("Collider");
            // Markers stand 40 apart along z, at 40, 80 and so on up to 240 for six, so that they
            // can be met one at a time.
            addTrigger(m, {0, 0, 40.0f * float(i + 1)});
            markers.push_back(&m);
        }
        // The changer starts in this frame, after its references and the markers are in place.
        frames(1);
    }

    // Leaves the marker again, so that the next pass begins clear of it and makes a contact of its
    // own.
    void pass(int i) {
        driveInto(*markers[i]);
        driveAway();
    }
    // The one body model showing, or -1 when none or several are.
    int shown() const {
        int which = -1;
        for (int b = 0; b < 3; ++b)
            if (bodies[b]->activeSelf()) {
                // A second active body ends the search: Start and Second together give -1, so a
                // swap that forgot to hide the old body fails.
                if (which >= 0) return -1;
                which = b;
            }
        return which;
    }
    bool drivesWheelsOf(int b) const {
        // Compares all four references in place, so left and right exchanged, or a half-finished
        // swap, does not pass.
        return vehicle->frontLeftWheel.get() == wheels[b][0] && vehicle->frontRightWheel.get() == wheels[b][1] &&
               vehicle->rearLeftWheel.get() == wheels[b][2] && vehicle->rearRightWheel.get() == wheels[b][3];
    }
    bool wheelsHidden(int b) const {
        for (auto* w : wheels[b])
            if (w->activeSelf()) return false;
        return true;
    }
};

// What one marker must cause. A null logLine means that nothing but the line common to all
// contacts may appear.
struct MarkerCase {
    int marker;           // 0-based: the marker passed
    const char* logLine;  // the case's own line, on contact or a second later
    int countAfter;
    int bodyAfter;        // a second after the contact
};

TEST(CarChanging, fourMarkersRunTheFourCasesInOrderAndLaterOnesOnlyLog) {
    // The count runs from 1 to 5 over four markers and then stays there; the body changes at the
    // first and third, and the rest keep what is showing.
    const MarkerCase cases[] = {
        {0, "first Car,Case_1", 2, Second},
        {1, "2nd Car,Case_2", 3, Second},
        {2, "Case:3", 4, Third},
        {3, "Case:4", 5, Third},
        {4, nullptr, 5, Third},
        {5, nullptr, 5, Third},
    };
    ChangeScene s;
    EXPECT_EQ(s.changer->Count, 1);
    EXPECT_EQ(s.shown(), Start);
    for (const auto& c : cases) {
        SCOPED_TRACE("marker " + std::to_string(c.marker + 1));
        // A new capture per marker, kept alive through the wait below, so it holds both the
        // contact's lines and the delayed ones of this marker alone.
        vt::LogCapture log;
        s.pass(c.marker);
        // Checked before any waiting, which separates the immediate count from the delayed swap.
        EXPECT_EQ(s.changer->Count, c.countAfter) << "the count moves at the contact";
        EXPECT_EQ(log.count("idr aya"), 1u);
        s.seconds(1.1);
        EXPECT_EQ(s.shown(), c.bodyAfter);
        EXPECT_TRUE(s.drivesWheelsOf(c.bodyAfter));
        if (c.logLine) EXPECT_EQ(log.count(c.logLine), 1u);
        else EXPECT_EQ(log.lines().size(), 1u) << "only \"idr aya\"";
    }
    // The starting wheels hang off the car, so hiding the chassis would not hide them; the swap
    // has to switch off the wheels themselves.
    EXPECT_TRUE(s.wheelsHidden(Start));
    EXPECT_TRUE(s.wheelsHidden(Second));
}

TEST(CarChanging, theSwapComesASecondAfterTheContact) {
    ChangeScene s;
    s.pass(0);
    // Read after the pass, so it is no earlier than the contact. Checking at 0.95 leaves a small
    // margin before the swap, and 0.1 more goes past the full second.
    const double contact = s.now();
    while (s.now() < contact + 0.95) s.frames(1);
    EXPECT_EQ(s.shown(), Start);
    EXPECT_TRUE(s.drivesWheelsOf(Start));
    EXPECT_FALSE(s.wheelsHidden(Start));
    s.seconds(0.1);
    EXPECT_EQ(s.shown(), Second);
    EXPECT_TRUE(s.drivesWheelsOf(Second));
    EXPECT_TRUE(s.wheelsHidden(Start));
}

TEST(CarChanging, aThirdMarkerWithinTheFirstSecondStillSwapsASecondAfterItsOwnContact) {
    ChangeScene s;
    // Three contacts in quick succession take the count from 1 to 4 while the first swap is still
    // waiting; the later contacts must neither cancel nor hurry it.
    s.pass(0);
    s.pass(1);
    s.pass(2);
    const double third = s.now();
    EXPECT_EQ(s.changer->Count, 4);
    while (s.now() < third + 0.95) s.frames(1);
    // The wait has covered the first marker's second but not the third's, so the car has to be in
    // its middle state here.
    EXPECT_EQ(s.shown(), Second) << "the first swap has come, the second not yet";
    s.seconds(0.1);
    EXPECT_EQ(s.shown(), Third);
    EXPECT_TRUE(s.drivesWheelsOf(Third));
    EXPECT_TRUE(s.wheelsHidden(Second));
}

TEST(CarChanging, contactsWithAnythingButAColliderMarkerNeitherCountNorLog) {
    // The lower-case "collider" shows that the tag has to match in case as well.
    for (const char* tag : {"Player", "Untagged", "collider", "Finish"}) {
        SCOPED_TRACE(tag);
        ChangeScene s(1);
        s.markers[0]->setTag(tag);
        vt::LogCapture log;
        s.pass(0);
        // Waits past the swap delay, so that a swap wrongly started by this contact would show.
        s.seconds(1.2);
        EXPECT_EQ(s.changer->Count, 1);
        EXPECT_EQ(s.shown(), Start);
        EXPECT_FALSE(log.contains("idr aya"));
    }
}

}  // namespace
}  // namespace game::test
