#pragma once
// Runs a level of the ten-level game: pause, failure, completion, restart and the move on to
// the next level, which opens that level for later.
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {

class GameManager : public vt::Behaviour {
    VT_TYPE(GameManager)
public:
    vt::Handle<vt::Object> pauseMenu;
    vt::Handle<vt::Object> levelFailedMenu;
    vt::Handle<vt::Object> levelCompleteMenu;
    vt::AudioClip levelCompleteSound;
    vt::AudioClip levelFailSound;
    vt::Handle<vt::AudioSource> mAudioSource;  // the scene's first audio source

    void awake() override;

    void pauseGame();
    void resumeGame();
    void restartGame();
    void levelFailed();
    void levelComplete();
    // Opens the level after `number` (0-based); any number outside 0..8 opens nothing.
    void unlockLevels(int number);
    void nextLevel();
    void backToMain();

private:
    void play(const vt::AudioClip& clip);
};

}  // namespace game
