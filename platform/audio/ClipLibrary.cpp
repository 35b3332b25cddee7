/*
 * Turns JSON recipes into a table of named clips whose samples are made on demand. loadText()
 * fills recipes_ and clips_ with lazy clips, and each of those calls synthesise(), which goes
 * through one process-wide cache of futures guarded by cacheMutex. Only the constructor for the
 * game's own recipes goes on to warmUp(), which swaps in clips that can also tell whether they are
 * made and starts a worker to fill the cache. The worker never touches clips_, so the table itself
 * needs no lock.
 */
#include "platform/audio/ClipLibrary.hpp"

#include <fstream>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/detail/ClipSynth.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"

namespace vt {

namespace {
// `ok` reports only whether the file opened: an empty file gives true and empty text, which
// loadText() then rejects.
std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    if (!ok) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
// Recipes are deterministic, so every world of a run shares what one synthesised. A clip being
// made on another thread is waited for rather than made twice.
using Future = std::shared_future<std::shared_ptr<const ClipData>>;
std::mutex cacheMutex;
std::map<std::string, Future, std::less<>> cache;

// `where` holds the label and clip name, so equal recipes share samples only under the same name
// from the same source.
std::string cacheKey(const nlohmann::json& recipe, int rate, const std::string& where) {
    return where + '\n' + std::to_string(rate) + '\n' + recipe.dump();
}

// Whether the clip of that key has been made, without waiting for it.
bool alreadyMade(const std::string& key) {
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(key);
    // A zero wait only polls: a clip still being rendered counts as not made.
    return it != cache.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::shared_ptr<const ClipData> synthesise(const nlohmann::json& recipe, int rate, const std::string& where) {
    std::string key = cacheKey(recipe, rate, where);
    auto& mutex = cacheMutex;
    std::promise<std::shared_ptr<const ClipData>> promise;
    Future made;
    bool mine = false;
    {
        // The lock covers just the lookup and the insertion of the future. Rendering and waiting
        // happen outside it, so one long clip does not hold up requests for others.
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end()) {
            made = it->second;
        } else {
            made = promise.get_future().share();
            cache.emplace(std::move(key), made);
            mine = true;
        }
    }
    if (!mine) return made.get();
    auto data = std::make_shared<const ClipData>(ClipSynth::render(recipe, rate, where));
    // Releases the threads waiting in made.get() above; the cached future keeps the samples for
    // the rest of the run.
    promise.set_value(data);
    return data;
}
}  // namespace

struct ClipLibrary::Recipe {
    std::string name;
    std::shared_ptr<const nlohmann::json> recipe;
    int rate;
    std::string where;
};

std::string ClipLibrary::defaultFile() { return ContentFiles::resolve("audio/clips.json"); }

ClipLibrary::ClipLibrary(World& world) : ClipLibrary(world, defaultFile()) { warmUp(); }

ClipLibrary::~ClipLibrary() {
    // The worker checks the flag between clips, so the join waits for at most the clip in
    // progress. The join is required: the worker reads stopWarming_, and destroying a joinable
    // std::thread ends the program.
    stopWarming_ = true;
    if (warmer_.joinable()) warmer_.join();
}

void ClipLibrary::waitForWarmUp() {
    // After this join the thread is no longer joinable, so a second call and the destructor skip
    // it.
    if (warmer_.joinable()) warmer_.join();
}

void ClipLibrary::warmUp() {
    // A copy of the pointers, so that the worker can walk its own list.
    auto recipes = recipes_;
    for (const auto& r : recipes) {
        // Built once and shared, since dumping the recipe on each poll would be costly. It must
        // come from the same three values synthesise() uses, or the poll would never find the
        // clip.
        auto key = std::make_shared<const std::string>(cacheKey(*r->recipe, r->rate, r->where));
        auto shared = r->recipe;
        const int rate = r->rate;
        const std::string where = r->where;
        clips_[r->name] = AudioClip::lazy(
            r->name, [shared, rate, where] { return synthesise(*shared, rate, where); },
            [key] { return alreadyMade(*key); });
    }
#ifdef VORTREL_ONE_THREAD
    // One thread (the browser): each clip is made on its first use instead.
    return;
#endif
    warmer_ = std::thread([this, recipes] {
        // Same cache as the game thread's first use: whichever comes first synthesises.
        for (const auto& r : recipes) {
            if (stopWarming_) return;
            synthesise(*r->recipe, r->rate, r->where);
        }
    });
}

ClipLibrary::ClipLibrary(World&, std::string_view file) {
    std::string path(file);
    if (!path.empty() && path.front() != '/') path = ContentFiles::resolve(path);
    bool ok = false;
    std::string text = readFile(path, ok);
    if (!ok) {
        Log::error("audio: clip recipes " + path + ": file not found; no clips");
        return;
    }
    loadText(text, path);
}

ClipLibrary::ClipLibrary(World&, Text recipes) { loadText(recipes.text, recipes.label); }

void ClipLibrary::loadText(std::string_view text, const std::string& label) {
    // The last two arguments turn exceptions off, so bad JSON comes back as discarded, and allow
    // comments in the text.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
        Log::error("audio: clip recipes " + label + ": not a JSON object with \"clips\"; no clips");
        return;
    }
    int rate = kSampleRate;
    if (doc.contains("sampleRate")) {
        const auto& r = doc["sampleRate"];
        // A rate that is not an integer or lies outside 8000 to 192000 is logged and the default
        // stays; the clips still load.
        if (r.is_number_integer() && r.get<int>() >= 8000 && r.get<int>() <= 192000) rate = r.get<int>();
        else Log::error("audio: clip recipes " + label + ": bad sampleRate; using 48000");
    }
    for (auto& [name, recipe] : doc["clips"].items()) {
        // Moved out of `doc` into shared ownership, because the lazy clip and the worker use the
        // recipe after `doc` is gone.
        auto shared = std::make_shared<const nlohmann::json>(std::move(recipe));
        std::string where = label + ": clip \"" + name + "\"";
        recipes_.push_back(std::make_shared<Recipe>(Recipe{name, shared, rate, where}));
        clips_[name] = AudioClip::lazy(name, [shared, rate, where] { return synthesise(*shared, rate, where); });
    }
}

AudioClip ClipLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? AudioClip() : it->second;
}

AudioClip ClipLibrary::get(std::string_view name) const {
    AudioClip c = find(name);
    if (!c) Log::error("audio: no clip named \"" + std::string(name) + "\"");
    return c;
}

std::vector<std::string> ClipLibrary::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    // The map is ordered, so the names come out sorted.
    for (const auto& [n, c] : clips_) out.push_back(n);
    return out;
}

void ClipLibrary::add(AudioClip clip) {
    if (!clip) return;
    // The name is read before the assignment moves the clip. A warm-up still running cannot undo
    // the replacement, as it fills only the cache.
    clips_[clip.name()] = std::move(clip);
}

}  // namespace vt
