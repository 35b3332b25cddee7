#include "game/sound/HappySoundScript.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void HappySoundScript::declare(vt::TypeDecl<HappySoundScript>& d) {
    d.field("happyAudioClips", &HappySoundScript::happyAudioClips);
    d.field("FireWorkSound", &HappySoundScript::FireWorkSound);
    d.field("EatSound", &HappySoundScript::EatSound);
    d.field("WaterSplash", &HappySoundScript::WaterSplash);
    d.field("NosPickJoy", &HappySoundScript::NosPickJoy);
    d.field("audioSource", &HappySoundScript::audioSource, true);
    d.method("PlayHappySound", &HappySoundScript::PlayHappySound);
    d.method("PlayFireWork", &HappySoundScript::PlayFireWork);
    d.method("PlayEatSound", &HappySoundScript::PlayEatSound);
    d.method("PlayWaterSplashSound", &HappySoundScript::PlayWaterSplashSound);
    d.method("PlayNosPickJoySound", &HappySoundScript::PlayNosPickJoySound);
}
VT_DEFINE_TYPE(HappySoundScript)

void HappySoundScript::PlayHappySound() {
    if (happyAudioClips.empty()) {
        vt::Log::warning("HappySoundScript on " + object().path() + ": happyAudioClips is empty, no cheer played");
        return;
    }
    play(happyAudioClips[std::size_t(random().range(0, int(happyAudioClips.size())))]);
}

void HappySoundScript::PlayFireWork() { play(FireWorkSound); }
void HappySoundScript::PlayEatSound() { play(EatSound); }
void HappySoundScript::PlayWaterSplashSound() { play(WaterSplash); }
void HappySoundScript::PlayNosPickJoySound() { play(NosPickJoy); }

void HappySoundScript::play(const vt::AudioClip& clip) {
    if (!audioSource) return;
    audioSource->setClip(clip);
    audioSource->play();
}

}  // namespace game
