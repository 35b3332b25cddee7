/*
 * Builds clip handles around a shared Entry and fills in samples on demand. lazy stores a recipe
 * and fromSamples stores the data itself; data() runs a pending recipe once and caches the result
 * in the Entry, so copies of the handle share it. The field codec gets its clips by name from
 * ClipLibrary.
 */
#include "platform/audio/AudioClip.hpp"

#include <nlohmann/json.hpp>

#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/TypeInfo.hpp"
#include "platform/core/World.hpp"

namespace vt {

AudioClip AudioClip::lazy(std::string name, Maker make) {
    AudioClip c;
    c.entry_ = std::make_shared<Entry>();
    c.entry_->name = std::move(name);
    c.entry_->make = std::move(make);
    return c;
}

AudioClip AudioClip::lazy(std::string name, Maker make, Probe made) {
    AudioClip c = lazy(std::move(name), std::move(make));
    c.entry_->made = std::move(made);
    return c;
}

AudioClip AudioClip::fromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    AudioClip c;
    c.entry_ = std::make_shared<Entry>();
    c.entry_->name = std::move(name);
    auto d = std::make_shared<ClipData>();
    // A zero or negative rate becomes 48000, since seconds() would report a length of 0 for it.
    d->sampleRate = sampleRate > 0 ? sampleRate : 48000;
    d->samples = std::move(samples);
    c.entry_->data = std::move(d);
    return c;
}

const std::string& AudioClip::name() const {
    static const std::string none;
    return entry_ ? entry_->name : none;
}

const std::shared_ptr<const ClipData>& AudioClip::data() const {
    static const std::shared_ptr<const ClipData> empty = std::make_shared<ClipData>();
    if (!entry_) return empty;
    if (!entry_->data) {
        if (entry_->make) entry_->data = entry_->make();
        // A missing recipe, or one that returns null, ends in an empty ClipData, so callers get a
        // non-null pointer and the recipe is not tried again.
        if (!entry_->data) entry_->data = std::make_shared<ClipData>();
        entry_->make = nullptr;  // the recipe is spent; keep only the samples
    }
    return entry_->data;
}

bool AudioClip::isLoaded() const { return entry_ && entry_->data; }

bool AudioClip::ready() const { return entry_ && (entry_->data || !entry_->made || entry_->made()); }

// The probe is not cleared after loading, so the data test is what turns this false once the
// samples are cached.
bool AudioClip::madeElsewhere() const { return entry_ && !entry_->data && entry_->made; }

bool FieldCodec<AudioClip, void>::load(const nlohmann::json& j, AudioClip& v, FieldContext& ctx) {
    if (j.is_null()) {
        v = AudioClip();
        return true;
    }
    if (!j.is_string()) {
        ctx.error("expected a clip name");
        return false;
    }
    const std::string name = j.get<std::string>();
    // The result goes into a local first, so an unknown name leaves the field as it was.
    AudioClip c = ctx.world().service<ClipLibrary>().find(name);
    if (!c) {
        ctx.error("unknown audio clip \"" + name + "\"");
        return false;
    }
    v = std::move(c);
    return true;
}

}  // namespace vt
