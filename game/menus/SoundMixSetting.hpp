#pragma once
// The sound panel under SETTINGS: music, effects and engine sliders beneath the master volume.
// Each slider sets its group on the mixer at once and stores it.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Slider;
}  // namespace vt

namespace game {

class SoundMixSetting : public vt::Behaviour {
    VT_TYPE(SoundMixSetting)
public:
    vt::Handle<vt::Object> SoundPanel;
    vt::Handle<vt::Slider> MusicSlider;
    vt::Handle<vt::Slider> EffectsSlider;
    vt::Handle<vt::Slider> EngineSlider;

    void start() override;

    void SetMusic();
    void SetEffects();
    void SetEngine();
    void Open();
    void Ok();
};

}  // namespace game
