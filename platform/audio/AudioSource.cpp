/*
 * Keeps a source's settings and its requests, and ties it to the world's mixer. awake() finds the
 * mixer and registers; before that, and after leaveMixer(), mixer_ is null and playing is refused
 * with a warning. Play, stop and seek all pass through transport(), which records the wanted state
 * under a new serial. One-shots bypass it and go straight to the mixer.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace vt {

void AudioSource::declare(TypeDecl<AudioSource>& d) {
    d.field("clip", &AudioSource::clip_);
    d.field("volume", &AudioSource::volume_);
    d.field("pitch", &AudioSource::pitch_);
    d.field("loop", &AudioSource::loop_);
    d.field("playOnAwake", &AudioSource::playOnAwake_);
    d.field("spatialBlend", &AudioSource::spatialBlend_);
    d.field("minDistance", &AudioSource::minDistance_);
    d.field("maxDistance", &AudioSource::maxDistance_);
    d.field("rolloffMode", &AudioSource::rolloff_);
    d.field("mute", &AudioSource::mute_);
    d.field("group", &AudioSource::group_);
    d.method("Play", &AudioSource::play);
    d.method("Stop", &AudioSource::stop);
}
VT_DEFINE_TYPE(AudioSource)

AudioSource::~AudioSource() { leaveMixer(); }

void AudioSource::setClip(AudioClip clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    if (playing_) stop();
}

// std::clamp lets NaN through, so NaN is replaced first, here and in the next two setters.
void AudioSource::setVolume(float v) { volume_ = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }
void AudioSource::setPitch(float p) { pitch_ = std::clamp(std::isnan(p) ? 1.0f : p, 0.0f, 3.0f); }
void AudioSource::setSpatialBlend(float b) { spatialBlend_ = std::clamp(std::isnan(b) ? 0.0f : b, 0.0f, 1.0f); }
// The argument order matters: with 0 first, std::max also turns NaN into 0.
void AudioSource::setMinDistance(float d) { minDistance_ = std::max(0.0f, d); }
void AudioSource::setMaxDistance(float d) { maxDistance_ = std::max(0.0f, d); }

float AudioSource::rolloffGain(float distance) const {
    // The floor keeps the logarithmic gain above zero when minDistance_ is 0. With distances 1 and
    // 500, the gain at 10 is 0.1 and stays at 0.002 beyond 500; Linear gives 0.5 at 250.5 and 0
    // from 500. When hi equals lo, Linear returns before it could divide by zero.
    const float lo = std::max(minDistance_, 1e-3f);
    const float hi = std::max(maxDistance_, lo);
    if (!(distance > lo)) return 1.0f;
    if (rolloff_ == AudioRolloff::Linear) return distance >= hi ? 0.0f : (hi - distance) / (hi - lo);
    return lo / std::min(distance, hi);
}

void AudioSource::transport(bool playing, double position) {
    playing_ = playing;
    position_ = position;
    // Counts even when the state is unchanged, so restarting a source already at 0 is still a new
    // request.
    ++serial_;
}

bool AudioSource::readyToPlay(const AudioClip& clip, const char* call) const {
    if (!isActiveAndEnabled() || !mixer_) {
        Log::warning("audio: " + object().path() + ": cannot play a disabled audio source");
        return false;
    }
    if (!clip) {
        Log::warning("audio: " + object().path() + ": " + call + " without a clip");
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!readyToPlay(clip_, "play()")) return;
    // A one-shot plays on time, so it is made now if need be; a loop being made on the warm-up
    // thread starts when it is there, a few frames late at most, rather than stalling this frame.
    if (!loop_ || !clip_.madeElsewhere()) clip_.data();
    transport(true, 0);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
    if (!readyToPlay(clip, "playOneShot()")) return;
    mixer_->playOneShot(*this, clip, volumeScale);
}

void AudioSource::stop() {
    if (mixer_) mixer_->stopOneShots(*this);
    transport(false, 0);
}

float AudioSource::time() const {
    // Asking for the time does not force the samples to be made.
    if (!clip_.isLoaded()) return 0.0f;
    return float(position_ / clip_.data()->sampleRate);
}

void AudioSource::setTime(float seconds) {
    if (!clip_) return;
    const auto& d = clip_.data();
    // Seeking needs the sample count, so this makes the clip if necessary. In a clip of 48000
    // samples at 48000 Hz, 2 s lands on 47999; an empty clip gives 0.
    const double last = std::max(0.0, double(d->samples.size()) - 1.0);
    transport(playing_, std::clamp(double(seconds) * d->sampleRate, 0.0, last));
}

void AudioSource::awake() {
    mixer_ = &world().service<AudioMixer>();
    mixer_->addSource(*this);
}

void AudioSource::onEnable() {
    // Runs on every enable, not just the first.
    if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
    if (playing_) stop();
    else if (mixer_) mixer_->stopOneShots(*this);
}

void AudioSource::onMarkedForDestroy() { onDisable(); }

void AudioSource::onDestroy() { leaveMixer(); }

void AudioSource::leaveMixer() {
    // Reached from both onDestroy() and the destructor; clearing mixer_ makes the second call do
    // nothing.
    if (mixer_) mixer_->removeSource(*this);
    mixer_ = nullptr;
}

}  // namespace vt
