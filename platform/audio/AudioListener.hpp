#pragma once
// Where the game hears from: spatial sources are attenuated by their distance to the first
// enabled listener and panned by its right axis. With none, every source plays as if unplaced.
// The master volume lives on the mixer (AudioMixer::setMasterVolume).
#include "platform/core/Component.hpp"

namespace vt {

class AudioMixer;

class AudioListener : public Component {
    VT_TYPE(AudioListener)
public:
    ~AudioListener() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioMixer;
    AudioMixer* mixer_ = nullptr;
};

}  // namespace vt
