#pragma once
// The click sound that menus reach with the message "ButtonClick".
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {

class SoundController : public vt::Behaviour {
    VT_TYPE(SoundController)
public:
    vt::Handle<vt::AudioSource> ButtonAudioSource;  // made at start; empty without a clip
    vt::AudioClip ButtonAudioClip;

    void start() override;
    void ButtonClick();
};

}  // namespace game
