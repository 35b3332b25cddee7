/*
 * Mixes one voice into an interleaved stereo block by linear interpolation between clip samples,
 * or only moves its position on when there is no output buffer. Each call picks up the position
 * and gains that the last one left in the voice and stores new ones for the next. A block is
 * rendered as fast runs that stop short of the clip's last sample, single frames across the end,
 * and then a wrap to the start or finish().
 */
#include "platform/audio/detail/MixVoice.hpp"

#include <algorithm>
#include <cmath>

namespace vt::mixing {

namespace {
void finish(Voice& v) {
    v.transport.playing = false;
    v.transport.position = 0;
}
}  // namespace

void renderVoice(Voice& v, float* out, int frames, double rateRatio) {
    Transport& t = v.transport;
    if (!t.playing || frames <= 0) return;
    const ClipData* clip = v.params.clip.get();
    if (!clip || clip->samples.empty()) {
        // A clip still being made keeps the voice playing at its present position; otherwise a
        // voice without samples ends here.
        if (!v.params.pending) finish(v);
        return;
    }
    const float* d = clip->samples.data();
    const auto len = std::int64_t(clip->samples.size());
    const double dlen = double(len);
    const double step = std::max(0.0f, v.params.pitch) * rateRatio;
    const bool loop = v.params.loop;

    const float targetL = v.params.gainLeft, targetR = v.params.gainRight;
    if (v.fresh) {
        v.curLeft = targetL;
        v.curRight = targetR;
        v.fresh = false;
    }
    // Gains glide over the block so volume and pan changes do not click.
    const float gl = v.curLeft, gr = v.curRight;
    const float dl = (targetL - gl) / float(frames), dr = (targetR - gr) / float(frames);
    // Stored before the exits below, so a block with zero pitch or no output still hands the
    // current targets to the next one.
    v.curLeft = targetL;
    v.curRight = targetR;
    if (step <= 0) return;

    double pos = t.position;
    if (!out) {
        pos += step * double(frames);
        if (pos >= dlen) {
            if (loop) pos = std::fmod(pos, dlen);
            else return finish(v);
        }
        t.position = pos;
        return;
    }

    // Positions step in 32.32 fixed point inside a block: an integer add per frame instead of a
    // floating-point chain, which is most of the cost of a voice.
    constexpr double kOne = 4294967296.0;
    const auto fixedStep = std::uint64_t(step * kOne + 0.5);
    const std::uint64_t lastInterval = std::uint64_t(len - 1) << 32;  // from here the next sample is past the end
    const bool steady = dl == 0.0f && dr == 0.0f;
    int i = 0;
    while (i < frames) {
        if (pos >= dlen) {
            if (!loop) return finish(v);
            pos = std::fmod(pos, dlen);
        }
        auto fp = std::uint64_t(pos * kOne);
        int n = 0;
        if (fp < lastInterval) {
            // Frames left before the last interval, rounded up, so that d[idx + 1] exists
            // throughout the run. With 4 samples, position 0 and step 1.5 this gives 2 frames (at
            // 0 and 1.5), and position 3 goes to the code below.
            const std::uint64_t k = (lastInterval - fp + fixedStep - 1) / fixedStep;
            n = k >= std::uint64_t(frames - i) ? frames - i : int(k);
        }
        float* o = out + 2 * i;
        if (steady) {
            for (int j = 0; j < n; ++j, fp += fixedStep, o += 2) {
                const auto idx = std::size_t(fp >> 32);
                const float frac = float(std::uint32_t(fp)) * (1.0f / 4294967296.0f);
                const float a = d[idx];
                const float s = a + (d[idx + 1] - a) * frac;
                o[0] += s * gl;
                o[1] += s * gr;
            }
        } else {
            for (int j = 0; j < n; ++j, fp += fixedStep, o += 2) {
                const auto idx = std::size_t(fp >> 32);
                const float frac = float(std::uint32_t(fp)) * (1.0f / 4294967296.0f);
                const float a = d[idx];
                const float s = a + (d[idx + 1] - a) * frac;
                // Counted from the start of the block, not of the run, so the ramp carries on
                // across a loop wrap: 0 to 1 over 4 frames gives 0, 0.25, 0.5, 0.75.
                const float k = float(i + j);
                o[0] += s * (gl + dl * k);
                o[1] += s * (gr + dr * k);
            }
        }
        pos = double(fp) / kOne;
        i += n;
        if (i >= frames) break;
        // A step above 1 can jump over the last interval altogether; the top of the loop then
        // wraps or finishes.
        if (pos < dlen) {
            // The last interval blends into the start of a loop, or into silence.
            const float a = d[len - 1];
            const float next = loop ? d[0] : 0.0f;
            const float s = a + (next - a) * float(pos - double(len - 1));
            const float k = float(i);
            out[2 * i] += s * (gl + dl * k);
            out[2 * i + 1] += s * (gr + dr * k);
            pos += step;
            ++i;
        }
    }
    if (pos >= dlen) {
        if (!loop) return finish(v);
        pos = std::fmod(pos, dlen);
    }
    t.position = pos;
}

}  // namespace vt::mixing
