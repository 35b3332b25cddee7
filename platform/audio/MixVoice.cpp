#include "audio/MixVoice.hpp"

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
        finish(v);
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
    float gl = v.curLeft, gr = v.curRight;
    const float dl = (targetL - gl) / float(frames), dr = (targetR - gr) / float(frames);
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

    const double lastInterval = dlen - 1.0;  // from here the next sample is past the end
    int i = 0;
    while (i < frames) {
        if (pos >= dlen) {
            if (!loop) return finish(v);
            pos = std::fmod(pos, dlen);
        }
        int n = 0;
        if (pos < lastInterval) {
            const double k = std::ceil((lastInterval - pos) / step);
            n = k >= double(frames - i) ? frames - i : int(k);
        }
        float* o = out + 2 * i;
        for (int j = 0; j < n; ++j) {
            const auto idx = std::int64_t(pos);
            const float frac = float(pos - double(idx));
            const float a = d[idx];
            const float s = a + (d[idx + 1] - a) * frac;
            o[0] += s * gl;
            o[1] += s * gr;
            o += 2;
            gl += dl;
            gr += dr;
            pos += step;
        }
        i += n;
        if (i >= frames) break;
        if (pos < dlen) {
            // The last interval blends into the start of a loop, or into silence.
            const float a = d[len - 1];
            const float next = loop ? d[0] : 0.0f;
            const float s = a + (next - a) * float(pos - lastInterval);
            out[2 * i] += s * gl;
            out[2 * i + 1] += s * gr;
            gl += dl;
            gr += dr;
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
