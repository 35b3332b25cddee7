/*
 * Ties the volume slider and the driving-control ticks to the settings store. start loads both
 * onto the screen and the volume into the mixer; later changes are written to the store as they
 * are made, so Ok has nothing to save and only swaps panels. A slider move reaches the music
 * source, the mixer and the store through VolumeControl, and Mute relies on that same path.
 */
#include "game/menus/MenuSettings.hpp"

#include <algorithm>

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Slider.hpp"

namespace game {

using namespace menukit;

void MenuSettings::declare(vt::TypeDecl<MenuSettings>& d) {
    VT_FIELD(d, Mainmenu);
    VT_FIELD(d, Settings);
    VT_FIELD(d, VolumeSlider);
    VT_FIELD(d, Sounds);
    VT_FIELD(d, DpadTick);
    VT_FIELD(d, GyroTick);
    VT_FIELD(d, SteerTick);
    VT_FIELD(d, GraphicsPanel);
    VT_FIELD(d, AccessibilityPanel);
    VT_METHOD(d, VolumeControl);
    VT_METHOD(d, Mute);
    VT_METHOD(d, Ok);
    VT_METHOD(d, RateUs);
    VT_METHOD(d, SetControlType);
    VT_METHOD(d, Graphics);
    VT_METHOD(d, Accessibility);
}
VT_DEFINE_TYPE(MenuSettings)

void MenuSettings::start() {
    const float volume = world().service<vt::Settings>().get(keys::MasterVolume);
    // Without notifying: the stored value is already what the slider shows.
    if (vt::Slider* s = VolumeSlider.get()) s->setValueWithoutNotify(volume);
    world().service<vt::AudioMixer>().setMasterVolume(volume);
    showControlType(world().service<vt::Settings>().get(keys::ControlType));
}

void MenuSettings::showControlType(const std::string& type) {
    // Any other stored text drives with the steering wheel (the gameplay controller's rule).
    setActive(DpadTick, type == "Dpad");
    setActive(GyroTick, type == "Gyro");
    setActive(SteerTick, type != "Dpad" && type != "Gyro");
}

void MenuSettings::SetControlType(std::string type) {
    // Checked before storing and case-sensitive: "dpad" is refused, leaving the stored type and
    // the ticks unchanged.
    if (type != "Dpad" && type != "Gyro" && type != "Steer") {
        vt::Log::error("MenuSettings on " + object().path() + ": control type \"" + type +
                       "\" is not Dpad, Gyro or Steer; kept as it is");
        return;
    }
    world().service<vt::Settings>().set(keys::ControlType, type);
    showControlType(type);
}

void MenuSettings::Graphics() { setActive(GraphicsPanel, true); }

void MenuSettings::Accessibility() { setActive(AccessibilityPanel, true); }

void MenuSettings::VolumeControl() {
    vt::Slider* s = VolumeSlider.get();
    // Without a slider there is no value to read, so nothing is changed or stored.
    if (!s) return;
    const float v = s->value();
    if (vt::AudioSource* a = Sounds.get()) a->setVolume(v);
    world().service<vt::AudioMixer>().setMasterVolume(v);
    world().service<vt::Settings>().set(keys::MasterVolume, v);
}

void MenuSettings::Mute() {
    if (vt::AudioSource* a = Sounds.get()) a->setVolume(0);
    vt::Slider* s = VolumeSlider.get();
    // Told like a drag to 0, so its change handler mutes the listener at once.
    if (s) s->setValue(0);
    // Stores what the slider holds after the change, or 0 when there is no slider to ask.
    world().service<vt::Settings>().set(keys::MasterVolume, s ? s->value() : 0.0f);
}

void MenuSettings::Ok() {
    setActive(Settings, false);
    setActive(Mainmenu, true);
}

void MenuSettings::RateUs() {}

}  // namespace game
