/*
 * Puts a component on the mixer's listener list while it is enabled and takes it off on disable or
 * destruction, so the list never holds a dead listener.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace vt {

void AudioListener::declare(TypeDecl<AudioListener>&) {}
VT_DEFINE_TYPE(AudioListener)

AudioListener::~AudioListener() {
    if (mixer_) mixer_->removeListener(*this);
}

void AudioListener::onEnable() {
    mixer_ = &world().service<AudioMixer>();
    mixer_->addListener(*this);
}

void AudioListener::onDisable() {
    if (mixer_) mixer_->removeListener(*this);
    mixer_ = nullptr;
}

}  // namespace vt
