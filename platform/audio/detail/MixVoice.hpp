#pragma once
// What the mixer thread keeps for one playing sound, and the loop that renders it. Internal to
// the audio module.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.hpp"

namespace vt::mixing {

struct Params {
    std::shared_ptr<const ClipData> clip;
    float gainLeft = 0, gainRight = 0;
    float pitch = 1;
    bool loop = false;
    bool pending = false;  // the samples are still being made: wait for them instead of ending
};

// Play / stop / seek as the game last asked (serial counts the requests), or as the mixer last
// left it (serial of the request it has caught up with).
struct Transport {
    std::uint32_t serial = 0;
    bool playing = false;
    double position = 0;  // clip samples
};

struct Voice {
    std::uint32_t generation = 0;
    Params params;
    Transport transport;
    float curLeft = 0, curRight = 0;
    bool fresh = true;  // no ramp from old gains after a (re)start
};

// Adds `frames` stereo frames of the voice into `out` (interleaved), or only advances it when
// `out` is null. `rateRatio` is the clip rate over the output rate.
void renderVoice(Voice& v, float* out, int frames, double rateRatio);

}  // namespace vt::mixing
