/*
 * Moves three volumes between the settings store, the sliders and the mixer. At start the stored
 * values go to the sliders, and the store and mixer are handed to applyGroupVolumes. After that
 * the flow turns round: each Set method reads its own slider and passes the value to its mixer
 * group and its stored key.
 */
#include "game/menus/SoundMixSetting.hpp"

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/SoundMix.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Slider.hpp"

namespace game {

using namespace menukit;

void SoundMixSetting::declare(vt::TypeDecl<SoundMixSetting>& d) {
    VT_FIELD(d, SoundPanel);
    VT_FIELD(d, MusicSlider);
    VT_FIELD(d, EffectsSlider);
    VT_FIELD(d, EngineSlider);
    VT_METHOD(d, SetMusic);
    VT_METHOD(d, SetEffects);
    VT_METHOD(d, SetEngine);
    VT_METHOD(d, Open);
    VT_METHOD(d, Ok);
}
VT_DEFINE_TYPE(SoundMixSetting)

namespace {
void showStored(vt::Slider* slider, float stored) {
    // Without notifying: the store already holds what the slider shows.
    if (slider) slider->setValueWithoutNotify(stored);
}

// The value is read from the slider, not passed in, so the slider must already hold its new
// position when a Set method runs. Without a slider, neither the mixer nor the store is touched.
void follow(vt::World& world, vt::Slider* slider, vt::AudioGroup group, const keys::FloatKey& key) {
    if (!slider) return;
    const float v = slider->value();
    world.service<vt::AudioMixer>().setGroupVolume(group, v);
    world.service<vt::Settings>().set(key, v);
}
}  // namespace

void SoundMixSetting::start() {
    auto& settings = world().service<vt::Settings>();
    showStored(MusicSlider.get(), settings.get(keys::MusicVolume));
    showStored(EffectsSlider.get(), settings.get(keys::EffectsVolume));
    showStored(EngineSlider.get(), settings.get(keys::EngineVolume));
    // Works from the store and not from the sliders, so an unlinked slider does not keep its group
    // from being set.
    applyGroupVolumes(settings, world().service<vt::AudioMixer>());
}

void SoundMixSetting::SetMusic() { follow(world(), MusicSlider.get(), vt::AudioGroup::Music, keys::MusicVolume); }

void SoundMixSetting::SetEffects() {
    follow(world(), EffectsSlider.get(), vt::AudioGroup::Effects, keys::EffectsVolume);
}

void SoundMixSetting::SetEngine() {
    follow(world(), EngineSlider.get(), vt::AudioGroup::Engine, keys::EngineVolume);
}

void SoundMixSetting::Open() { setActive(SoundPanel, true); }

void SoundMixSetting::Ok() { setActive(SoundPanel, false); }

}  // namespace game
