/*
 * Keeps at most one waiting scene change and carries it out at the end of a frame. Load calls that
 * find their scene go through request, which fills pending_; endOfFrame then parses the source and
 * passes it on to replaceScene, which builds, clears out the old scene and wakes the new one.
 * Asynchronous callers follow the same path but watch an AsyncLoad, which loads_ owns and the
 * request only points to.
 */
#include "platform/scene/SceneManager.hpp"

#include <unordered_set>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneSource.hpp"

namespace vt {

SceneManager::SceneManager(World& world) : SceneManager(world, BuildList::load()) {}

SceneManager::SceneManager(World& world, BuildList list) : world_(world), list_(std::move(list)) {}

SceneManager::~SceneManager() = default;

// A refused request returns before touching pending_, so a load already waiting goes on.
bool SceneManager::request(int index, AsyncLoad* async) {
    const BuildList::Entry* e = list_.at(index);
    if (!e || e->file.empty()) {
        Log::error("scene load refused: build index " + std::to_string(index) + " has no scene file");
        ++refused_;
        return false;
    }
    if (pending_) {
        // The later request wins, as two loads in one frame would end on the later scene anyway.
        const BuildList::Entry* old = list_.at(pending_->index);
        Log::warning("scene load of \"" + (old ? old->name : std::string()) + "\" dropped for \"" + e->name +
                     "\"");
        // The dropped load is marked done as well as failed, so a caller waiting for it to finish
        // does not wait forever.
        if (pending_->async) {
            pending_->async->failed_ = true;
            pending_->async->done_ = true;
        }
    }
    pending_ = Request{index, std::make_unique<SceneSource>(e->file), async};
    return true;
}

bool SceneManager::loadScene(std::string_view name) {
    const int index = list_.indexOf(name);
    if (index < 0) {
        Log::error("scene load refused: no scene \"" + std::string(name) + "\" in the build list");
        ++refused_;
        return false;
    }
    return request(index, nullptr);
}

bool SceneManager::loadScene(int buildIndex) { return request(buildIndex, nullptr); }

// Hands back a load that is already over, so loadSceneAsync can return a reference even for an
// unknown name.
AsyncLoad& SceneManager::failedLoad(std::string name) {
    auto& load = *loads_.emplace_back(std::make_unique<AsyncLoad>());
    load.scene_ = std::move(name);
    load.failed_ = true;
    load.done_ = true;
    return load;
}

AsyncLoad& SceneManager::loadSceneAsync(std::string_view name) {
    const int index = list_.indexOf(name);
    if (index < 0) {
        Log::error("scene load refused: no scene \"" + std::string(name) + "\" in the build list");
        ++refused_;
        return failedLoad(std::string(name));
    }
    return loadSceneAsync(index);
}

AsyncLoad& SceneManager::loadSceneAsync(int buildIndex) {
    const BuildList::Entry* e = list_.at(buildIndex);
    // Held by pointer, so the reference given to the caller and the address in the request stay
    // good as loads_ grows.
    auto& load = *loads_.emplace_back(std::make_unique<AsyncLoad>());
    load.scene_ = e ? e->name : std::string();
    if (!request(buildIndex, &load)) {
        load.failed_ = true;
        load.done_ = true;
    }
    return load;
}

int SceneManager::addSceneLoaded(LoadedFn fn) {
    loaded_.emplace_back(nextLoadedId_, std::move(fn));
    return nextLoadedId_++;
}

void SceneManager::removeSceneLoaded(int id) {
    std::erase_if(loaded_, [id](const auto& p) { return p.first == id; });
}

void SceneManager::endOfFrame() {
    if (!pending_) return;
    Request& r = *pending_;
    if (r.async) {
        if (!r.source->done()) {
            r.source->step();
            // Parsing fills the first nine tenths: 2 of 4 known files give 0.45. The rest is added
            // once the scene is awake.
            r.async->progress_ = 0.9f * r.source->progress();
        }
        // Asked again after the step, so the frame that parses the last file can also replace the
        // scene.
        if (!r.source->done()) return;
        r.async->progress_ = 0.9f;
        if (!r.async->allowSceneActivation) return;
    } else {
        r.source->parseAll();
    }
    // Hooks of the outgoing scene may request the next load; that one waits for the next frame.
    Request req = std::move(*pending_);
    pending_.reset();
    replaceScene(req);
}

void SceneManager::replaceScene(Request& r) {
    // request has already checked the index, so the entry exists here.
    const std::string name = list_.at(r.index)->name;
    SceneLoadResult built = SceneLoader::build(world_, *r.source);
    r.source.reset();
    if (!built) {
        Log::error("scene \"" + name + "\" not loaded (" + std::to_string(built.errors.size()) +
                   " errors); the current scene stays");
        ++refused_;
        if (r.async) {
            r.async->failed_ = true;
            r.async->done_ = true;
        }
        return;
    }
    // The built roots already stand in the world beside the old ones, so this set is what spares
    // them from the loop below. That loop walks a copy of the root list, since destroying may
    // change the list itself.
    std::unordered_set<const Object*> fresh;
    for (const Handle<Object>& h : built.roots) fresh.insert(h.get());
    for (Object* root : std::vector<Object*>(world_.roots()))
        if (!fresh.count(root) && !root->dontDestroyOnLoad()) world_.destroy(*root);
    // The old objects must be gone before activate, or the new scene's first hooks would still
    // find them.
    world_.flushDestroys();

    // Set before activate, so hooks that ask for the active scene get the new one.
    activeName_ = name;
    activeIndex_ = r.index;
    SceneLoader::activate(world_, built);
    if (r.async) {
        r.async->progress_ = 1;
        r.async->done_ = true;
    }
    // Runs over a copy, so a callback may add or remove callbacks; one removed meanwhile still
    // gets this call.
    for (auto& [id, fn] : std::vector<std::pair<int, LoadedFn>>(loaded_)) fn(activeName_, activeIndex_);
}

}  // namespace vt
