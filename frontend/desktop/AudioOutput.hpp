#pragma once
// The platform mixer played through an SDL audio device: the device's thread pulls blocks with
// AudioMixer::mix, which applies the master volume. With no device the game runs silent (the
// mixer keeps its frame clock, so sounds still start and end) and says so once in the log.
#include <atomic>
#include <cstdint>

namespace vt {
class AudioMixer;
}

namespace frontend {

class AudioOutput {
public:
    // 20 ms blocks: a whole number of milliseconds, so SDL's disk driver keeps real time.
    static constexpr int kBlockFrames = 960;

    ~AudioOutput();
    bool open(vt::AudioMixer& mixer);
    void close();
    bool active() const { return device_ != 0; }
    int rate() const { return rate_; }
    // Seconds of sound handed to the device since it opened (its own clock).
    double secondsPlayed() const { return rate_ > 0 ? double(framesPlayed_.load()) / rate_ : 0.0; }

private:
    static void callback(void* self, std::uint8_t* stream, int bytes);
    vt::AudioMixer* mixer_ = nullptr;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    std::atomic<std::int64_t> framesPlayed_{0};
};

}  // namespace frontend
