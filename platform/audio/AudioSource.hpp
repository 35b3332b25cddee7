#pragma once
// A sound emitter on an object: a clip played from the start, once or looping, at a volume and a
// pitch, optionally placed in the world with a distance rolloff from the listener. The mixer
// renders it; this side only keeps the settings and the transport (play, stop, seek) and reads
// back how far the mixer got.
#include <cstdint>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace vt {

class AudioMixer;

enum class AudioRolloff { Logarithmic = 0, Linear = 1 };

// Which of the mixer's volumes, under the master, a source answers to. Stored as its number.
enum class AudioGroup { Effects = 0, Music = 1, Engine = 2 };
inline constexpr int kAudioGroupCount = 3;

class AudioSource : public Component {
    VT_TYPE(AudioSource)
public:
    ~AudioSource() override;

    const AudioClip& clip() const { return clip_; }
    // A different clip stops what was playing.
    void setClip(AudioClip clip);
    float volume() const { return volume_; }
    void setVolume(float v);
    float pitch() const { return pitch_; }
    void setPitch(float p);
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    bool mute() const { return mute_; }
    void setMute(bool m) { mute_ = m; }
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool p) { playOnAwake_ = p; }
    // 0: heard the same everywhere; 1: fully placed, attenuated and panned from the listener.
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float b);
    float minDistance() const { return minDistance_; }
    void setMinDistance(float d);
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float d);
    AudioRolloff rolloffMode() const { return rolloff_; }
    void setRolloffMode(AudioRolloff r) { rolloff_ = r; }
    AudioGroup group() const { return group_; }
    void setGroup(AudioGroup g) { group_ = g; }

    // Plays the clip from the start (again, if it was playing).
    void play();
    // Plays `clip` over whatever the source is playing, without changing its clip.
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    void stop();
    bool isPlaying() const { return playing_; }
    // Position in the clip, seconds.
    float time() const;
    void setTime(float seconds);

    // The gain this source's distance setting gives at `distance` from the listener.
    float rolloffGain(float distance) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onMarkedForDestroy() override;
    void onDestroy() override;

private:
    friend class AudioMixer;
    void transport(bool playing, double position);
    void leaveMixer();
    // False, with one warning naming the call, while the source is off or the clip is empty.
    bool readyToPlay(const AudioClip& clip, const char* call) const;

    AudioClip clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloff rolloff_ = AudioRolloff::Logarithmic;
    AudioGroup group_ = AudioGroup::Effects;
    bool mute_ = false;

    // Transport as this side knows it; the mixer's own state wins once it has caught up.
    bool playing_ = false;
    double position_ = 0;  // clip samples
    std::uint32_t serial_ = 0;
    AudioMixer* mixer_ = nullptr;
    int voice_ = -1;
};

}  // namespace vt
