#include "game/services/SoundMix.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void applyGroupVolumes(vt::Settings& settings, vt::AudioMixer& mixer) {
    // The mixer clamps, so a damaged stored value plays as 0 or 1 and the store keeps what it has.
    mixer.setGroupVolume(vt::AudioGroup::Music, settings.get(keys::MusicVolume));
    mixer.setGroupVolume(vt::AudioGroup::Effects, settings.get(keys::EffectsVolume));
    mixer.setGroupVolume(vt::AudioGroup::Engine, settings.get(keys::EngineVolume));
}

}  // namespace game
