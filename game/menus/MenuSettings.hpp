#pragma once
// The settings panel: a volume slider that sets the master volume and the menu music together
// and stores it, a mute button, and OK back to the main menu.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
class Slider;
}  // namespace vt

namespace game {

class MenuSettings : public vt::Behaviour {
    VT_TYPE(MenuSettings)
public:
    vt::Handle<vt::Object> Mainmenu;
    vt::Handle<vt::Object> Settings;
    vt::Handle<vt::Slider> VolumeSlider;
    vt::Handle<vt::AudioSource> Sounds;

    void start() override;

    void VolumeControl();
    void Mute();
    void Ok();
    void RateUs();  // does nothing
};

}  // namespace game
