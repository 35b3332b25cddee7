// Registers the behaviour types of this subsystem with the type registry.
#include "sound/AudioHandler.hpp"
#include "sound/BusSoundController.hpp"
#include "sound/HappySoundScript.hpp"
#include "sound/MusicManager.hpp"
#include "sound/TriggerToPlaySound.hpp"

namespace game {
void registerSoundTypes() {
    (void)AudioHandler::staticType();
    (void)BusSoundController::staticType();
    (void)HappySoundScript::staticType();
    (void)MusicManager::staticType();
    (void)TriggerToPlaySound::staticType();
}
}  // namespace game
