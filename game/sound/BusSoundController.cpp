/*
 * Adds an audio source to its object at start and keeps it in hitSource.
 */
#include "game/sound/BusSoundController.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void BusSoundController::declare(vt::TypeDecl<BusSoundController>& d) {
    VT_FIELD(d, hitSource);
    VT_FIELD(d, hitSourceClip);
}
VT_DEFINE_TYPE(BusSoundController)

void BusSoundController::start() {
    auto& source = object().addComponent<vt::AudioSource>();
    // Only the clip is set; looping, play on awake and rolloff keep the source's defaults.
    source.setClip(hitSourceClip);
    hitSource = &source;
}

}  // namespace game
