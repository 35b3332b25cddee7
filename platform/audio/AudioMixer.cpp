/*
 * Mixes the game's sources and one-shots into stereo, with game state and mixing state kept apart.
 * push() copies gains, clips and play requests into slots, mix() renders from its own voices, and
 * pull() brings play state and position back to the sources. The slots are the meeting point and
 * are guarded by one mutex, so mix() can run on another thread, while the source, listener and
 * one-shot lists belong to the game thread. Request serials tell a new command from an old one,
 * and slot generations tell a new owner from the last.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/detail/MixVoice.hpp"
#include "platform/core/FreeSlots.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace vt {

namespace {
// The longest a frame may advance the frame driver, and the longest capture kept.
constexpr int kMaxFrameSeconds = 10;
// At 48000 Hz this is 57,600,000 stereo floats, about 230 MB held in memory.
constexpr int kMaxCaptureSeconds = 600;

// One voice's mailbox between the threads. The generation changes whenever the slot is taken or
// given back, so results for a former owner can be recognised.
struct Slot {
    std::uint32_t generation = 0;
    bool used = false;
    mixing::Params params;
    mixing::Transport command;  // written by the game thread
    mixing::Transport state;    // written by the mixer
};

struct ListenerPose {
    Vec3 position, right;
};

// Works out the left and right gain from volume, distance and direction. Blend mixes unplaced and
// placed sound: at blend 0.5 with a rolloff gain of 0.2, the factor is 0.5 + 0.1 = 0.6. Without a
// listener, distance and pan are left out.
void gainsFor(const AudioSource& s, const ListenerPose* listener, float master, float& left, float& right) {
    if (s.mute()) {
        left = right = 0;
        return;
    }
    float g = std::clamp(s.volume(), 0.0f, 1.0f) * master;
    const float blend = std::clamp(s.spatialBlend(), 0.0f, 1.0f);
    float pan = 0;
    if (blend > 0 && listener) {
        const Vec3 d = s.transform().position() - listener->position;
        const float dist = d.length();
        g *= (1.0f - blend) + blend * s.rolloffGain(dist);
        // At almost no distance there is no usable direction, and dividing by it would blow up, so
        // the sound stays centred.
        if (dist > 1e-4f) pan = blend * std::clamp(dot(d / dist, listener->right), -1.0f, 1.0f);
    }
    if (pan == 0.0f) {
        left = right = g;
        return;
    }
    // Equal power, scaled so a centred sound keeps its full gain on both sides.
    const float a = (pan + 1.0f) * kPi * 0.25f;
    // With pan 0 both factors are 1. With pan 0.5 the left factor is about 0.54 and the right one,
    // about 1.31, is clamped to 1, so panning lowers the far side and does not raise the near one.
    left = g * std::clamp(std::sqrt(2.0f) * std::cos(a), 0.0f, 1.0f);
    right = g * std::clamp(std::sqrt(2.0f) * std::sin(a), 0.0f, 1.0f);
}
}  // namespace

struct AudioMixer::Impl {
    struct OneShot {
        int slot;
        AudioSource* source;
        float scale;
    };
    // Game thread only. Sources join in awake and leave in onDestroy, so none here is dead.
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<OneShot> oneShots;

    // Guarded by `shared`: the snapshot both sides meet at.
    std::mutex shared;
    std::vector<Slot> slots;
    std::vector<int> freeSlots;
    int playing = 0;

    // The mixing side's own copy; `mixing` keeps two mix() calls from overlapping.
    std::mutex mixing;
    std::vector<mixing::Voice> voices;

    int acquire() {
        std::lock_guard lock(shared);
        const int i = takeFreeSlot(slots, freeSlots);
        Slot& s = slots[std::size_t(i)];
        // The reset clears the last owner's command and state, so the generation is worked out
        // first and put back after it.
        const std::uint32_t gen = s.generation + 1;
        s = Slot{};
        s.generation = gen;
        s.used = true;
        return i;
    }
    // The caller must already hold `shared`. pull() does, and locking this mutex a second time on
    // the same thread is not allowed.
    void releaseLocked(int i) {
        Slot& s = slots[std::size_t(i)];
        s.used = false;
        // A mix() under way may still be rendering the old owner; the new generation makes its
        // write-back skip this slot.
        ++s.generation;
        s.params = {};
        freeSlots.push_back(i);
    }
    void release(int i) {
        std::lock_guard lock(shared);
        releaseLocked(i);
    }
};

AudioMixer::AudioMixer(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    impl_->slots.reserve(256);
    impl_->voices.reserve(256);
}

AudioMixer::~AudioMixer() {
    // Sources and listeners may outlive the mixer, so their back pointers are cleared.
    for (AudioSource* s : impl_->sources) s->mixer_ = nullptr, s->voice_ = -1;
    for (AudioListener* l : impl_->listeners) l->mixer_ = nullptr;
}

void AudioMixer::setMasterVolume(float v) {
    if (!(v >= 0.0f)) v = 0.0f;  // also NaN
    masterVolume_ = std::min(v, 1.0f);
}

namespace {
float clampVolume(float v) { return v >= 0.0f ? std::min(v, 1.0f) : 0.0f; }  // NaN too
std::size_t groupIndex(AudioGroup g) {
    const int i = int(g);
    return std::size_t(i >= 0 && i < kAudioGroupCount ? i : 0);  // a stored number out of range plays as effects
}
}  // namespace

float AudioMixer::groupVolume(AudioGroup g) const { return groupVolumes_[groupIndex(g)]; }

void AudioMixer::setGroupVolume(AudioGroup g, float v) { groupVolumes_[groupIndex(g)] = clampVolume(v); }

void AudioMixer::setDriver(Driver d) {
    driver_ = d;
    // Makes the frame driver take its position from the clock again, so time spent under another
    // driver is not rendered as one long catch-up block.
    clockStarted_ = false;
}

void AudioMixer::setOutputRate(int rate) {
    if (rate < 8000 || rate > 192000) {
        Log::error("audio: output rate " + std::to_string(rate) + " not supported; keeping " +
                   std::to_string(outputRate_));
        return;
    }
    outputRate_ = rate;
}

void AudioMixer::setCapture(bool on) {
    // Switching on while already capturing keeps the recording; switching on after a stop starts a
    // new one.
    if (on && !capturing_) {
        capture_ = AudioCapture();
        capture_.rate_ = outputRate_;
        capture_.startFrame_ = -1;  // set by the first captured frame
    }
    capturing_ = on;
}

void AudioMixer::clearCapture() {
    capture_.samples_.clear();
    capture_.startFrame_ = -1;
}

int AudioMixer::playingVoices() const {
    std::lock_guard lock(impl_->shared);
    return impl_->playing;
}

const AudioListener* AudioMixer::listener() const {
    for (AudioListener* l : impl_->listeners)
        if (l->isActiveAndEnabled()) return l;
    return nullptr;
}

void AudioMixer::addSource(AudioSource& s) {
    s.voice_ = impl_->acquire();
    impl_->sources.push_back(&s);
}

void AudioMixer::removeSource(AudioSource& s) {
    // One-shots hold a raw pointer to their source, which push() reads, so they must go before the
    // source does.
    stopOneShots(s);
    if (s.voice_ >= 0) impl_->release(s.voice_);
    s.voice_ = -1;
    std::erase(impl_->sources, &s);
}

void AudioMixer::addListener(AudioListener& l) {
    if (std::find(impl_->listeners.begin(), impl_->listeners.end(), &l) == impl_->listeners.end())
        impl_->listeners.push_back(&l);
}

void AudioMixer::removeListener(AudioListener& l) { std::erase(impl_->listeners, &l); }

void AudioMixer::playOneShot(AudioSource& s, const AudioClip& clip, float scale) {
    auto data = clip.data();  // synthesise before taking the lock
    const int slot = impl_->acquire();
    {
        std::lock_guard lock(impl_->shared);
        Slot& sl = impl_->slots[std::size_t(slot)];
        sl.params.clip = std::move(data);
        // A one-shot is started once, so its serial stays at 1 for the slot's whole use.
        sl.command = {1, true, 0.0};
    }
    impl_->oneShots.push_back({slot, &s, std::max(0.0f, scale)});
}

void AudioMixer::stopOneShots(AudioSource& s) {
    auto& shots = impl_->oneShots;
    for (auto it = shots.begin(); it != shots.end();) {
        if (it->source == &s) {
            impl_->release(it->slot);
            it = shots.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioMixer::push() {
    Impl& im = *impl_;
    ListenerPose pose;
    const ListenerPose* lp = nullptr;
    if (const AudioListener* l = listener()) {
        pose = {l->transform().position(), l->transform().right()};
        lp = &pose;
    }
    static const std::shared_ptr<const ClipData> none;
    std::lock_guard lock(im.shared);
    for (AudioSource* s : im.sources) {
        Slot& sl = im.slots[std::size_t(s->voice_)];
        if (!s->playing_ && sl.command.serial == s->serial_) continue;  // idle, nothing new
        const bool ready = s->clip_.ready();
        const auto& data = ready ? s->clip_.data() : none;
        // Comparing first avoids needless reference counting on the shared samples.
        if (sl.params.clip != data) sl.params.clip = data;
        sl.params.pending = !ready;
        gainsFor(*s, lp, masterVolume_ * groupVolume(s->group_), sl.params.gainLeft, sl.params.gainRight);
        sl.params.pitch = std::clamp(s->pitch_, 0.0f, 3.0f);
        sl.params.loop = s->loop_;
        // The position is sent with a new request alone; sending it every frame would pull a
        // playing voice back to where the game last saw it.
        if (sl.command.serial != s->serial_) sl.command = {s->serial_, s->playing_, s->position_};
    }
    for (const Impl::OneShot& o : im.oneShots) {
        Slot& sl = im.slots[std::size_t(o.slot)];
        gainsFor(*o.source, lp, masterVolume_ * groupVolume(o.source->group_), sl.params.gainLeft, sl.params.gainRight);
        // One-shots follow their source's current volume and place: a source gain of 0.5 with
        // scale 0.8 gives 0.4.
        sl.params.gainLeft *= o.scale;
        sl.params.gainRight *= o.scale;
        sl.params.pitch = std::clamp(o.source->pitch_, 0.0f, 3.0f);
    }
}

void AudioMixer::pull() {
    Impl& im = *impl_;
    std::lock_guard lock(im.shared);
    for (AudioSource* s : im.sources) {
        const Slot& sl = im.slots[std::size_t(s->voice_)];
        if (sl.state.serial != s->serial_) continue;  // the mixer has not seen the last request yet
        s->playing_ = sl.state.playing;
        s->position_ = sl.state.position;
    }
    auto& shots = im.oneShots;
    for (auto it = shots.begin(); it != shots.end();) {
        const Slot& sl = im.slots[std::size_t(it->slot)];
        // The serials must match first: a one-shot the mixer has not picked up yet also reads as
        // not playing and would be dropped unheard.
        if (sl.state.serial == sl.command.serial && !sl.state.playing) {
            im.releaseLocked(it->slot);
            it = shots.erase(it);
        } else {
            ++it;
        }
    }
}

// Works in three steps: copy the slots under `shared`, render without it so the game thread is not
// held up, then lock again to publish the results. A null `out` still runs the voices, so playback
// moves on without output.
void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    Impl& im = *impl_;
    std::lock_guard mixLock(im.mixing);
    if (out) std::fill(out, out + 2 * std::size_t(frames), 0.0f);
    {
        std::lock_guard lock(im.shared);
        if (im.voices.size() < im.slots.size()) im.voices.resize(im.slots.size());
        for (std::size_t i = 0; i < im.slots.size(); ++i) {
            const Slot& sl = im.slots[i];
            mixing::Voice& v = im.voices[i];
            // The slot has changed hands since the last mix, so the voice must not carry over the
            // old owner's position or clip.
            if (v.generation != sl.generation) {
                v = mixing::Voice{};
                v.generation = sl.generation;
            }
            if (!sl.used) {
                v.transport.playing = false;
                continue;
            }
            if (v.params.clip != sl.params.clip) v.params.clip = sl.params.clip;
            v.params.gainLeft = sl.params.gainLeft;
            v.params.gainRight = sl.params.gainRight;
            v.params.pitch = sl.params.pitch;
            v.params.loop = sl.params.loop;
            v.params.pending = sl.params.pending;
            // With an unchanged serial the voice keeps its own transport, which is ahead of the
            // command that started it.
            if (v.transport.serial != sl.command.serial) {
                v.transport = sl.command;
                v.fresh = true;
            }
        }
    }
    int playing = 0;
    for (mixing::Voice& v : im.voices) {
        if (!v.transport.playing) continue;
        // Clip frames per output frame: a 24000 Hz clip at 48000 Hz output gives 0.5.
        const double ratio = v.params.clip ? double(v.params.clip->sampleRate) / outputRate_ : 1.0;
        mixing::renderVoice(v, out, frames, ratio);
        // Counted after rendering, so a voice that ended in this block is left out.
        playing += v.transport.playing ? 1 : 0;
    }
    std::lock_guard lock(im.shared);
    for (std::size_t i = 0; i < im.slots.size() && i < im.voices.size(); ++i)
        if (im.slots[i].generation == im.voices[i].generation) im.slots[i].state = im.voices[i].transport;
    im.playing = playing;
}

// The order matters: push() hands over this frame's requests before they are mixed, and pull()
// then reads the outcome. Under another driver mix() is not called from here.
void AudioMixer::endOfFrame() {
    push();
    if (driver_ == Driver::Frame) {
        const Time& t = world_.time();
        if (!clockStarted_) {
            framesDone_ = std::llround(t.unscaledTime * outputRate_);
            clockStarted_ = true;
        }
        // This frame's sounds start now and last until the next frame.
        const std::int64_t target = std::llround((t.unscaledTime + double(t.unscaledDelta)) * outputRate_);
        // At 48000 Hz, time 2.0 s and delta 0.016 s, the target is 96768; with 96000 done, 768
        // frames are mixed. Rounding the running total rather than each delta keeps errors from
        // adding up.
        const int frames = int(std::clamp<std::int64_t>(target - framesDone_, 0, std::int64_t(kMaxFrameSeconds) * outputRate_));
        // Moves to the full target even when the block was cut to the limit, so the excess of a
        // very long frame is skipped, not made up later.
        if (target > framesDone_) framesDone_ = target;
        if (capturing_ && capture_.frames() + std::size_t(frames) > std::size_t(kMaxCaptureSeconds) * outputRate_) {
            Log::warning("audio: capture full at " + std::to_string(kMaxCaptureSeconds) + " s; capture stopped");
            capturing_ = false;
        }
        if (capturing_ && frames > 0) {
            // framesDone_ has already moved past this block, so its first frame lies `frames`
            // earlier.
            if (capture_.startFrame_ < 0) capture_.startFrame_ = framesDone_ - frames;
            const std::size_t at = capture_.samples_.size();
            capture_.samples_.resize(at + 2 * std::size_t(frames));
            mix(capture_.samples_.data() + at, frames);
        } else {
            mix(nullptr, frames);
        }
    }
    pull();
}

}  // namespace vt
