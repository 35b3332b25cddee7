/*
 * Connects the mixer to an SDL audio device whose own thread calls back for blocks of sound.
 * open() starts it, and close() stops it and hands the mixer back to its frame clock. The callback
 * reads mixer_ without a lock, so the pointer is set before the device exists and cleared only
 * after it has closed.
 */
#include "frontend/desktop/AudioOutput.hpp"

#include <SDL.h>

#include <string>

#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"

namespace frontend {

AudioOutput::~AudioOutput() { close(); }

bool AudioOutput::open(vt::AudioMixer& mixer) {
    // Opening again first drops the old device, so two callbacks never pull from the mixer at
    // once.
    close();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        vt::Log::warning(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = vt::AudioMixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kBlockFrames;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    mixer_ = &mixer;
    // SDL converts to whatever the device wants, so the mixer always sees float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        mixer_ = nullptr;
        vt::Log::warning(std::string("no audio device (") + SDL_GetError() + "): the game runs silent");
        return false;
    }
    // SDL opens a device paused, so the rate, which may differ from the one asked for, and the
    // counter are settled before the unpause below lets the first callback run.
    rate_ = have.freq;
    framesPlayed_ = 0;
    mixer.setOutputRate(have.freq);
    mixer.setDriver(vt::AudioMixer::Driver::Device);
    vt::Log::info(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
                  std::to_string(have.freq) + " Hz, blocks of " + std::to_string(have.samples));
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to finish
        device_ = 0;
    }
    if (mixer_) mixer_->setDriver(vt::AudioMixer::Driver::Frame);
    mixer_ = nullptr;
}

void AudioOutput::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    // A stereo float frame is 8 bytes, so 7680 bytes are 960 frames.
    const int frames = bytes / int(2 * sizeof(float));
    out->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    out->framesPlayed_ += frames;
}

}  // namespace frontend
