/*
 * Switches the level's panels and stops or restarts time with them: pausing, failing and
 * completing set the time scale to 0, resuming sets it back to 1. Restarting and moving on leave
 * time stopped and load a scene, relying on awake there to start it again. The level number is
 * static in PlayerPositionManager, so it outlives the load.
 */
#include "game/play/GameManager.hpp"

#include "game/play/PlayerPositionManager.hpp"
#include "game/services/Show.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void GameManager::declare(vt::TypeDecl<GameManager>& d) {
    VT_FIELD(d, pauseMenu);
    VT_FIELD(d, levelFailedMenu);
    VT_FIELD(d, levelCompleteMenu);
    VT_FIELD(d, levelCompleteSound);
    VT_FIELD(d, levelFailSound);
    VT_METHOD(d, pauseGame);
    VT_METHOD(d, resumeGame);
    VT_METHOD(d, restartGame);
    VT_METHOD(d, levelFailed);
    VT_METHOD(d, levelComplete);
    VT_METHOD(d, unlockLevels);
    VT_METHOD(d, nextLevel);
    VT_METHOD(d, backToMain);
}
VT_DEFINE_TYPE(GameManager)

void GameManager::awake() {
    // The panels of the last level froze time; this level runs again.
    world().setTimeScale(1);
    show(pauseMenu, false);
    show(levelFailedMenu, false);
    show(levelCompleteMenu, false);
    mAudioSource = world().findFirst<vt::AudioSource>();
}

// Silent when the scene has no audio source or the clip is empty.
void GameManager::play(const vt::AudioClip& clip) {
    if (mAudioSource && clip) mAudioSource->playOneShot(clip);
}

void GameManager::pauseGame() {
    show(pauseMenu, true);
    world().setTimeScale(0);
}

void GameManager::resumeGame() {
    show(pauseMenu, false);
    world().setTimeScale(1);
}

void GameManager::restartGame() {
    auto& scenes = world().service<vt::SceneManager>();
    scenes.loadScene(scenes.activeSceneIndex());
}

void GameManager::levelFailed() {
    show(levelFailedMenu, true);
    play(levelFailSound);
    world().setTimeScale(0);
}

void GameManager::levelComplete() {
    show(levelCompleteMenu, true);
    play(levelCompleteSound);
    world().setTimeScale(0);
}

void GameManager::unlockLevels(int number) {
    // Entry 0 opens the second level; the last level has no entry, so finishing it writes nothing.
    if (number < 0 || std::size_t(number) >= keys::tenLevelUnlocks.size()) return;
    world().service<vt::Settings>().set(keys::tenLevelUnlocks[std::size_t(number)], 1);
}

// Unlocking comes before the step up: from level 3, entry 3 is set and the number becomes 4. The
// other way round, entry 4 would be set and the level about to load would stay locked.
void GameManager::nextLevel() {
    unlockLevels(PlayerPositionManager::currentLevel);
    PlayerPositionManager::currentLevel += 1;
    world().service<vt::SceneManager>().loadScene("loading");
}

void GameManager::backToMain() { world().service<vt::SceneManager>().loadScene("startMenu"); }

}  // namespace game
