#pragma once
// Picks the gameplay scene's ambience loop by the selected level.
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class AudioSource;
}

namespace game {

class AudioHandler : public vt::Behaviour {
    VT_TYPE(AudioHandler)
public:
    vt::Handle<vt::AudioSource> audiosource;  // plays when its object becomes active
    std::vector<vt::AudioClip> clips;          // one per level group

    void start() override;
    // Silences the ambience (a finish in the water).
    void StopAmbience();

    // Index into clips for a level, or -1 for a level that keeps the editor's clip.
    static int clipIndexForLevel(int level);
};

}  // namespace game
