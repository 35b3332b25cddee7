/*
 * Ends the level in water: the player's entry sets off the effects at once and a delayed message
 * to the gameplay controller. The controller is looked up in start and used by the complete
 * routine; each sound or control that is not found is skipped.
 */
#include "game/missions/FinishPointShark.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "game/sound/AudioHandler.hpp"
#include "game/sound/HappySoundScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void FinishPointShark::declare(vt::TypeDecl<FinishPointShark>&) {}
VT_DEFINE_TYPE(FinishPointShark)

void FinishPointShark::start() {
    gamePlay = world().findFirst<TruckGamePlay>();
    if (!gamePlay) vt::Log::error("FinishPointShark on " + object().path() + ": the scene has no TruckGamePlay");
}

void FinishPointShark::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // The routine waits before it sends anything, so the effects below come ahead of the
    // completion message.
    startRoutine(complete());
    if (auto* sounds = world().findFirst<HappySoundScript>()) sounds->PlayWaterSplashSound();
    if (auto* source = getComponent<vt::AudioSource>()) source->play();
    if (auto* ambience = world().findFirst<AudioHandler>()) ambience->StopAmbience();
    if (vt::Object* controls = world().findWithTag("RCC_Canves")) controls->setActive(false);
}

vt::Routine FinishPointShark::complete() {
    co_await vt::wait(2.0);
    // Tested after the wait, since the controller may have gone in those two seconds.
    if (gamePlay) sendMessage(gamePlay->object(), "JeepGameCompleted");
}

}  // namespace game
