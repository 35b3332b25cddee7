/*
 * Holds level values shared as statics, returns them to their starting values through a registered
 * reset, and sets up audio sources for scene objects.
 */
#include "game/services/GameConstants.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeInfo.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

int GameConstants::ExcavatorNo = 0;
float GameConstants::LevelTime = 0;
int GameConstants::LevelNo = 0;
int GameConstants::LevelLockFrom = 1;

// The source belongs to gameObject; with play-on-awake off it stays silent until a caller plays
// it.
vt::AudioSource& GameConstants::CreateAudioSource(const vt::AudioClip& clip, vt::Object& gameObject) {
    auto& source = gameObject.addComponent<vt::AudioSource>();
    source.setClip(clip);
    source.setPlayOnAwake(false);
    source.setLoop(false);
    source.setRolloffMode(vt::AudioRolloff::Linear);
    source.stop();
    return source;
}

void GameConstants::ResetAll(vt::World& world) { world.service<vt::Settings>().set(keys::FirstTime, 0); }

// Keep these equal to the initialisers above; LevelLockFrom starts at 1, not 0.
void GameConstants::resetStatics() {
    ExcavatorNo = 0;
    LevelTime = 0;
    LevelNo = 0;
    LevelLockFrom = 1;
}

namespace {
// Registers the reset during static initialisation, through the comma expression.
[[maybe_unused]] const bool gameConstantsResetRegistered = (vt::TypeRegistry::addStaticReset(&GameConstants::resetStatics), true);
}  // namespace

}  // namespace game
