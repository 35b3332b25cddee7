#pragma once
// The order of scenes, from the "scenes" list of content/build.json: the position is the build
// index, 0 boots.
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class BuildList {
public:
    struct Entry {
        std::string name;
        std::string file;  // relative to the content root
    };

    BuildList() = default;
    explicit BuildList(std::vector<Entry> entries) : entries_(std::move(entries)) {}
    // A missing or broken file gives an empty list and one log line; a broken entry keeps its
    // position with no file, and one log line.
    static BuildList load(std::string_view file = "build.json");

    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    // -1 when there is no scene of that name.
    int indexOf(std::string_view name) const;
    const Entry* at(int index) const;

private:
    std::vector<Entry> entries_;
};

}  // namespace vt
