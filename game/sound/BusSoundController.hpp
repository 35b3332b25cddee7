#pragma once
// Gives its object a hit-sound source. Nothing plays it yet; it is there for crash effects.
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {

class BusSoundController : public vt::Behaviour {
    VT_TYPE(BusSoundController)
public:
    vt::Handle<vt::AudioSource> hitSource;  // made at start
    vt::AudioClip hitSourceClip;

    void start() override;
};

}  // namespace game
