#pragma once
// A sound clip: mono float samples at their own rate, made from a recipe at first use. The handle
// is a shared pointer, so copying it (fields, instantiate, the mixer's snapshot) costs nothing and
// the mixer thread can keep samples alive after the clip library is gone.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace vt {

class FieldContext;

struct ClipData {
    int sampleRate = 48000;
    std::vector<float> samples;
    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
};

class AudioClip {
public:
    using Maker = std::function<std::shared_ptr<const ClipData>()>;

    AudioClip() = default;
    // A clip synthesised by `make` when its samples are first needed.
    static AudioClip lazy(std::string name, Maker make);
    // As lazy, where another thread is already making the samples: `made` says, without waiting,
    // whether they are there yet, so a loop can start a few frames late instead of stalling one.
    using Probe = std::function<bool()>;
    static AudioClip lazy(std::string name, Maker make, Probe made);
    // A clip from samples at hand (tests, generated tones).
    static AudioClip fromSamples(std::string name, std::vector<float> samples, int sampleRate = 48000);

    explicit operator bool() const { return entry_ != nullptr; }
    bool operator==(const AudioClip& o) const { return entry_ == o.entry_; }
    const std::string& name() const;

    // Synthesises on the first call (game thread); later calls return the cached samples.
    const std::shared_ptr<const ClipData>& data() const;
    double length() const { return entry_ ? data()->seconds() : 0.0; }
    int frequency() const { return entry_ ? data()->sampleRate : 0; }
    std::size_t sampleCount() const { return entry_ ? data()->samples.size() : 0; }
    bool isLoaded() const;
    // The samples can be had now without making them here.
    bool ready() const;
    // Being made elsewhere, so a caller that can wait need not make it.
    bool madeElsewhere() const;

private:
    struct Entry {
        std::string name;
        Maker make;
        Probe made;
        std::shared_ptr<const ClipData> data;
    };
    std::shared_ptr<Entry> entry_;
};

// A clip field reads the clip's name from a scene file; an unknown name is a content error.
template <class T, class>
struct FieldCodec;

template <>
struct FieldCodec<AudioClip, void> {
    static const char* kind() { return "clip"; }
    static bool load(const nlohmann::json& j, AudioClip& v, FieldContext& ctx);
};

}  // namespace vt
