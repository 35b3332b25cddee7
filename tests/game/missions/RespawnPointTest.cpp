// Respawn-point triggers move the gameplay controller's respawn point on every pass.
#include <gtest/gtest.h>

#include "MissionScene.hpp"
#include "game/missions/CheckPointCollider1.hpp"
#include "game/play/TruckGamePlay.hpp"

namespace game::test {
namespace {

// Drives bodies through two respawn triggers and checks which object the gameplay controller then
// holds as its respawn point. Each test starts with that point set to a separate start object, so
// an unchanged value can be told from a move. The controller is switched off, yet
// RepositionOnCheckPoint can still be called on it directly to put the vehicle back.
struct RespawnScene : MissionScene {
    vt::Object& controllerObject = world.createObject("GamePlayController");
    TruckGamePlay& gameplay = controllerObject.addComponent<TruckGamePlay>();
    vt::Object& startPoint = world.createObject("StartPoint");
    vt::Object& first = world.createObject("Respawn1");
    vt::Object& second = world.createObject("Respawn2");

    RespawnScene() {
        // Only its respawn point and vehicle matter here, not its level set-up.
        gameplay.setEnabled(false);
        gameplay.SelectedRickShaw = &player;
        gameplay.CheckPoint = &startPoint;
        // The quarter turn about the vertical gives this point a rotation of its own, so the test
        // can tell that the vehicle took it over.
        addTrigger(first, {0, 0, 50}).object().transform().setRotation(vt::Quat::euler(0, 90, 0));
        first.addComponent<CheckPointCollider1>();
        addTrigger(second, {0, 0, 120});
        second.addComponent<CheckPointCollider1>();
        frames(1);
    }
};

TEST(CheckPointCollider1, everyPassOfThePlayerMovesTheRespawnPointHere) {
    RespawnScene s;
    s.driveInto(s.first);
    EXPECT_EQ(s.gameplay.CheckPoint.get(), &s.first);
    s.driveInto(s.second);
    EXPECT_EQ(s.gameplay.CheckPoint.get(), &s.second);
    s.driveAway();
    s.driveInto(s.first);  // driving back through an earlier one takes it again
    EXPECT_EQ(s.gameplay.CheckPoint.get(), &s.first);
    EXPECT_TRUE(s.first.activeSelf());
}

TEST(CheckPointCollider1, theControllerPutsTheVehicleBackOnThePointWithItsRotation) {
    RespawnScene s;
    s.driveInto(s.first);
    // Moved well off the point on both axes, so the position check cannot pass just because the
    // player is still where it drove in.
    s.player.transform().setPosition({30, 0, 300});
    s.gameplay.RepositionOnCheckPoint();
    EXPECT_LT(vt::distance(s.player.transform().position(), {0, 0, 50}), 1e-4f);
    EXPECT_LT(vt::Quat::angle(s.player.transform().rotation(), vt::Quat::euler(0, 90, 0)), 0.1f);  // degrees
}

TEST(CheckPointCollider1, otherCollidersLeaveThePointAlone) {
    RespawnScene s;
    vt::Object& traffic = s.makeBody("Traffic", "Untagged");
    s.driveInto(s.first, &traffic);
    EXPECT_EQ(s.gameplay.CheckPoint.get(), &s.startPoint);
}

}  // namespace
}  // namespace game::test
