/*
 * Reads a scene file and then, one file a step, each prefab reached from it, keeping the parsed
 * documents for the builder. pending_ is the work queue: the constructor puts the scene in it, and
 * a step takes one file off and adds the prefabs found there. A prefab enters prefabs_ when it is
 * queued, not when it is parsed, so repeated or circular references do not queue it twice.
 */
#include "platform/scene/SceneSource.hpp"

#include "platform/scene/ContentFiles.hpp"

namespace vt {

using Json = nlohmann::json;

SceneSource::SceneSource(std::string file) : file_(std::move(file)) {
    scene_.label = ContentFiles::label(file_);
    pending_.push_back(file_);
}

std::string SceneSource::prefabKey(std::string_view path) { return ContentFiles::normalise(path); }

// Can fall as prefabs turn up: 1 of 2 files gives 0.5, but if the second names three new ones it
// becomes 2 of 5, or 0.4.
float SceneSource::progress() const {
    const std::size_t known = 1 + prefabs_.size();
    return float(known - pending_.size()) / float(known);
}

const SceneSource::File* SceneSource::prefab(std::string_view path) const {
    auto it = prefabs_.find(prefabKey(path));
    return it == prefabs_.end() ? nullptr : &it->second;
}

bool SceneSource::step() {
    if (pending_.empty()) return true;
    const std::string next = pending_.front();
    pending_.pop_front();
    // This reference must outlast discover, which may add prefabs; inserting into a std::map
    // leaves its existing entries in place.
    File& f = sceneParsed_ ? prefabs_[next] : scene_;
    const bool isScene = !sceneParsed_;
    sceneParsed_ = true;
    f.doc = ContentFiles::readJson(next, f.error);
    if (f.doc) {
        if (isScene) {
            if (f.doc->is_object())
                if (auto it = f.doc->find("objects"); it != f.doc->end() && it->is_array())
                    for (const Json& o : *it) discover(o, 0);
        } else {
            // A prefab file is itself one object, where a scene lists its own under "objects".
            discover(*f.doc, 0);
        }
    }
    return pending_.empty();
}

// Walks the object tree as the builder will, collecting the prefab files it names.
void SceneSource::discover(const Json& object, int depth) {
    if (!object.is_object() || depth > ContentFiles::kMaxDepth) return;
    if (auto p = object.find("prefab"); p != object.end() && p->is_string()) want(p->get<std::string>());
    if (auto c = object.find("children"); c != object.end() && c->is_array())
        for (const Json& child : *c) discover(child, depth + 1);
}

void SceneSource::want(const std::string& path) {
    const std::string key = prefabKey(path);
    if (prefabs_.count(key)) return;
    File& f = prefabs_[key];
    f.label = ContentFiles::label(key);
    pending_.push_back(key);
}

}  // namespace vt
