/*
 * Reads the scene list into entries whose position is the build index, and looks them up by name
 * or position. A fault in the whole document gives an empty list, while a fault in one entry costs
 * only that entry.
 */
#include "platform/scene/BuildList.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/ContentFiles.hpp"

namespace vt {

BuildList BuildList::load(std::string_view file) {
    const std::string label = ContentFiles::label(file);
    std::string error;
    auto doc = ContentFiles::readJson(file, error);
    if (!doc) {
        Log::error(label + ": no build list: " + error);
        return {};
    }
    // A document that is not an object is given end(), so it fails the same test as a missing key.
    auto scenes = doc->is_object() ? doc->find("scenes") : doc->end();
    if (scenes == doc->end() || !scenes->is_array()) {
        Log::error(label + ": no build list: expected \"scenes\": [...]");
        return {};
    }
    BuildList list;
    int index = 0;
    for (const auto& e : *scenes) {
        const std::string at = label + ": scenes[" + std::to_string(index++) + "]: ";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") ||
            !e["file"].is_string()) {
            // Keep the slot, so the positions after it stay what the file says.
            Log::error(at + "expected {\"name\": ..., \"file\": ...}");
            list.entries_.push_back({});
            continue;
        }
        Entry entry{e["name"].get<std::string>(), e["file"].get<std::string>()};
        // Tested before the push, or the entry would find itself. The duplicate is still added and
        // can be reached by its index.
        if (list.indexOf(entry.name) >= 0)
            Log::error(at + "a second scene named \"" + entry.name + "\"; loads by name find the first");
        list.entries_.push_back(std::move(entry));
    }
    return list;
}

int BuildList::indexOf(std::string_view name) const {
    // Broken slots have empty names, so without this an empty name would match the first of them.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return int(i);
    return -1;
}

const BuildList::Entry* BuildList::at(int index) const {
    // The sign is tested first because a negative index cast to size_t would turn into a huge
    // number.
    if (index < 0 || std::size_t(index) >= entries_.size()) return nullptr;
    return &entries_[std::size_t(index)];
}

}  // namespace vt
