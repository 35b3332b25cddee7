#pragma once
// Renders every playing source into interleaved stereo float. The game thread hands the mixer a
// snapshot of its sources once a frame (end of frame); the sound device's thread calls mix() as
// often as it needs. A mutex guards only the snapshot, so neither side waits long.
//
// Headless runs use the frame driver: at the end of every frame the mixer renders that frame's
// worth of audio itself, into the capture when capture is on (off by default).
//
// A sound device: setDriver(Driver::Device), setOutputRate(its rate), then call mix() from its
// callback; close the device before the world goes, since the mixer is the world's.
#include <array>
#include <memory>

#include "platform/audio/AudioCapture.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Service.hpp"

namespace vt {

class AudioListener;
class AudioSource;
class World;

class AudioMixer : public Service {
public:
    static constexpr int kOutputRate = 48000;
    enum class Driver {
        Frame,   // the mixer advances itself by each frame's unscaled time (headless)
        Device,  // a sound device thread calls mix()
    };

    explicit AudioMixer(World& world);
    ~AudioMixer() override;
    // Last, so sources started by a scene load in this frame's end are heard at once.
    static constexpr FrameSlot frameSlot = FrameSlot::audio;
    void endOfFrame() override;

    // The listener's master volume, 0..1.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float v);
    // Each group's own volume, 0..1, applied under the master: a source is heard at its volume
    // times its group's times the master.
    float groupVolume(AudioGroup g) const;
    void setGroupVolume(AudioGroup g, float v);

    Driver driver() const { return driver_; }
    void setDriver(Driver d);
    int outputRate() const { return outputRate_; }
    // Set before mixing starts (the device's rate).
    void setOutputRate(int rate);

    // Any thread: writes `frames` stereo frames (2 * frames floats).
    void mix(float* out, int frames);

    // Frame driver only.
    void setCapture(bool on);
    bool capturing() const { return capturing_; }
    const AudioCapture& capture() const { return capture_; }
    void clearCapture();

    // Sources and one-shots the mixer was playing at its last report.
    int playingVoices() const;
    const AudioListener* listener() const;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct Impl;

    void addSource(AudioSource& s);
    void removeSource(AudioSource& s);
    void addListener(AudioListener& l);
    void removeListener(AudioListener& l);
    void playOneShot(AudioSource& s, const AudioClip& clip, float scale);
    void stopOneShots(AudioSource& s);
    void push();
    void pull();

    World& world_;
    std::unique_ptr<Impl> impl_;
    float masterVolume_ = 1.0f;
    std::array<float, kAudioGroupCount> groupVolumes_{1.0f, 1.0f, 1.0f};
    Driver driver_ = Driver::Frame;
    int outputRate_ = kOutputRate;
    bool capturing_ = false;
    bool clockStarted_ = false;
    std::int64_t framesDone_ = 0;
    AudioCapture capture_;
};

}  // namespace vt
