/*
 * Makes a click source on its own object in start() and plays it on request. Without a clip no
 * source is made, and ButtonClick() does nothing unless the field was already set.
 */
#include "game/services/SoundController.hpp"

#include "game/services/GameConstants.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void SoundController::declare(vt::TypeDecl<SoundController>& d) {
    VT_FIELD(d, ButtonAudioSource);
    VT_FIELD(d, ButtonAudioClip);
    VT_METHOD(d, ButtonClick);
}
VT_DEFINE_TYPE(SoundController)

void SoundController::start() {
    if (ButtonAudioClip) ButtonAudioSource = &GameConstants::CreateAudioSource(ButtonAudioClip, object());
}

void SoundController::ButtonClick() {
    if (ButtonAudioSource) ButtonAudioSource->play();
}

}  // namespace game
