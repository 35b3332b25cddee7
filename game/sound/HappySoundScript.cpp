/*
 * Plays short effects by loading each clip into one shared source. The public methods pick a clip
 * and hand it to play(), and they are registered in declare() so they can also be reached by name.
 */
#include "game/sound/HappySoundScript.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void HappySoundScript::declare(vt::TypeDecl<HappySoundScript>& d) {
    VT_FIELD(d, happyAudioClips);
    VT_FIELD(d, FireWorkSound);
    VT_FIELD(d, EatSound);
    VT_FIELD(d, WaterSplash);
    VT_FIELD(d, NosPickJoy);
    VT_FIELD(d, audioSource, true);
    VT_METHOD(d, PlayHappySound);
    VT_METHOD(d, PlayFireWork);
    VT_METHOD(d, PlayEatSound);
    VT_METHOD(d, PlayWaterSplashSound);
    VT_METHOD(d, PlayNosPickJoySound);
}
VT_DEFINE_TYPE(HappySoundScript)

void HappySoundScript::PlayHappySound() {
    // An empty list has no valid index to draw, so this must return before the random pick.
    if (happyAudioClips.empty()) {
        vt::Log::warning("HappySoundScript on " + object().path() + ": happyAudioClips is empty, no cheer played");
        return;
    }
    // The size is passed as the upper bound and counts as excluded: three clips need an index from
    // 0 to 2.
    play(happyAudioClips[std::size_t(random().range(0, int(happyAudioClips.size())))]);
}

void HappySoundScript::PlayFireWork() { play(FireWorkSound); }
void HappySoundScript::PlayEatSound() { play(EatSound); }
void HappySoundScript::PlayWaterSplashSound() { play(WaterSplash); }
void HappySoundScript::PlayNosPickJoySound() { play(NosPickJoy); }

void HappySoundScript::play(const vt::AudioClip& clip) {
    // Without a source the request is dropped with no log line.
    if (!audioSource) return;
    audioSource->setClip(clip);
    audioSource->play();
}

}  // namespace game
