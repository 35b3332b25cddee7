#pragma once
// The settings panel: a volume slider that sets the master volume and the menu music together
// and stores it, a mute button, and OK back to the main menu.
#include <string>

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
    // The driving controls the gameplay scene starts with, each choice with its tick.
    vt::Handle<vt::Object> DpadTick;
    vt::Handle<vt::Object> GyroTick;
    vt::Handle<vt::Object> SteerTick;
    vt::Handle<vt::Object> GraphicsPanel;  // the memory-size presets
    vt::Handle<vt::Object> AccessibilityPanel;

    void start() override;

    void VolumeControl();
    void Mute();
    void Ok();
    void RateUs();  // does nothing
    // "Dpad", "Gyro" or "Steer", as the pause panel stores them.
    void SetControlType(std::string type);
    void Graphics();
    void Accessibility();

private:
    void showControlType(const std::string& type);
};

}  // namespace game
