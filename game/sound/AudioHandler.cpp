#include "game/sound/AudioHandler.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void AudioHandler::declare(vt::TypeDecl<AudioHandler>& d) {
    VT_FIELD(d, audiosource, true);
    VT_FIELD(d, clips);
    VT_METHOD(d, StopAmbience);
}
VT_DEFINE_TYPE(AudioHandler)

int AudioHandler::clipIndexForLevel(int level) {
    // The groups are not consecutive runs: level 8 shares clip 1 with 1, 3 and 5, and level 11
    // gives -1.
    switch (level) {
        case 0: case 2: case 4: return 0;
        case 1: case 3: case 5: case 8: return 1;
        case 6: case 7: case 9: case 10: return 2;
        default: return -1;
    }
}

void AudioHandler::start() {
    // The ambience is the gameplay scene's music bed: the music slider sets it.
    if (audiosource) audiosource->setGroup(vt::AudioGroup::Music);
    const int index = clipIndexForLevel(world().service<vt::Settings>().get(keys::SelectedTask));
    if (index < 0) return;
    if (std::size_t(index) >= clips.size()) {
        vt::Log::warning("AudioHandler on " + object().path() + ": clips holds " + std::to_string(clips.size()) +
                         " clips, needs 3; ambience left as it is");
        return;
    }
    if (audiosource) audiosource->setClip(clips[std::size_t(index)]);
    // Off and on again, so the source starts over with its new clip.
    object().setActive(false);
    object().setActive(true);
}

void AudioHandler::StopAmbience() {
    if (audiosource) audiosource->stop();
}

}  // namespace game
