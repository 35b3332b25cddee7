#pragma once
// The gameplay scene's one player of cheers and small effects. Callers find it by type when they
// need it; a new request replaces whatever its single source was playing.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {

class HappySoundScript : public vt::Behaviour {
    VT_TYPE(HappySoundScript)
public:
    std::vector<vt::AudioClip> happyAudioClips;
    vt::AudioClip FireWorkSound;
    vt::AudioClip EatSound;
    vt::AudioClip WaterSplash;
    vt::AudioClip NosPickJoy;
    vt::Handle<vt::AudioSource> audioSource;

    void PlayHappySound();
    void PlayFireWork();
    void PlayEatSound();
    void PlayWaterSplashSound();
    void PlayNosPickJoySound();

private:
    void play(const vt::AudioClip& clip);
};

}  // namespace game
