#pragma once
// Gives its object a hit-sound source. Nothing plays it yet; it is there for crash effects.
#include "audio/AudioClip.hpp"
#include "core/Behaviour.hpp"
#include "core/Handle.hpp"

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
