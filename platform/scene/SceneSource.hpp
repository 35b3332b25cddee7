#pragma once
// The parsed text of one scene: its own file and every prefab file it reaches. Parsing goes one
// file per step, so an asynchronous load spreads it across frames.
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

class SceneSource {
public:
    struct File {
        std::string label;                  // as error lines name it
        std::optional<nlohmann::json> doc;  // empty when it could not be read
        std::string error;                  // why not
    };

    // `file` is relative to the content root, or absolute.
    explicit SceneSource(std::string file);

    // Parses the next file; returns true once every file is parsed.
    bool step();
    void parseAll() {
        while (!step()) {
        }
    }
    bool done() const { return pending_.empty(); }
    // Files parsed over files known so far.
    float progress() const;

    const File& scene() const { return scene_; }
    // A prefab by the path its instances write; nullptr if it was never reached.
    const File* prefab(std::string_view path) const;
    static std::string prefabKey(std::string_view path);

private:
    void discover(const nlohmann::json& object, int depth);
    void want(const std::string& path);

    std::string file_;
    bool sceneParsed_ = false;
    File scene_;
    std::map<std::string, File, std::less<>> prefabs_;
    std::deque<std::string> pending_;
};

}  // namespace vt
