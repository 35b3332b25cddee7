/*
 * A player's entry either pays for a respawn with one life or, at zero, ends the level. The count
 * is kept in the gameplay controller, so zones that find the same controller draw on the same
 * lives.
 */
#include "game/missions/LevelFail.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void LevelFail::declare(vt::TypeDecl<LevelFail>&) {}
VT_DEFINE_TYPE(LevelFail)

void LevelFail::start() {
    gamePlay = world().findFirst<TruckGamePlay>();
    if (!gamePlay) vt::Log::error("LevelFail on " + object().path() + ": the scene has no TruckGamePlay");
}

void LevelFail::onTriggerEnter(vt::Collider& other) {
    vt::Object& car = other.object();
    if (!car.compareTag("Player") || !gamePlay) return;
    // With one life left, an entry takes the count to 0 and still respawns; the entry after that
    // ends the level.
    if (gamePlay->CarLife > 0) {
        --gamePlay->CarLife;
        if (auto* body = car.getComponent<vt::Rigidbody>()) body->setKinematic(true);
        gamePlay->RepositionOnCheckPoint();
        return;
    }
    // The reason is given before GameOver, so it is there when the level ends.
    gamePlay->FailReason("OUT OF LIVES");
    gamePlay->GameOver();
    if (auto* vehicle = car.getComponent<vt::VehicleController>()) vehicle->engineSoundVolumeCap = 0;
}

}  // namespace game
