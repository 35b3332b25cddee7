#pragma once
// Every clip of the game by name. The recipes are read once when the library is made; a clip's
// samples are synthesised the first time something needs them and then kept.
#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Service.hpp"

namespace vt {

class ClipLibrary : public Service {
public:
    static constexpr int kSampleRate = 48000;

    // The game's recipes, content/audio/clips.json.
    explicit ClipLibrary(World& world);
    ~ClipLibrary() override;
    // Recipes from another file (absolute, or relative to the content folder).
    ClipLibrary(World& world, std::string_view file);
    // Recipes from text at hand; `label` names it in error lines.
    struct Text {
        std::string_view text;
        std::string label;
    };
    ClipLibrary(World& world, Text recipes);

    // Empty when no clip has that name.
    AudioClip find(std::string_view name) const;
    // As find, and an unknown name is logged.
    AudioClip get(std::string_view name) const;
    bool has(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    std::vector<std::string> names() const;
    // Adds or replaces a clip under its own name.
    void add(AudioClip clip);

    static std::string defaultFile();
    // Blocks until every clip of the game's recipes is made (benchmarks of steady frames).
    void waitForWarmUp();

private:
    struct Recipe;
    void loadText(std::string_view text, const std::string& label);
    // The game's clips are synthesised on a worker thread as soon as the library exists, so no
    // frame stalls on a long clip the first time it plays.
    void warmUp();
    std::vector<std::shared_ptr<Recipe>> recipes_;
    std::atomic<bool> stopWarming_{false};
    std::thread warmer_;

    std::map<std::string, AudioClip, std::less<>> clips_;
};

}  // namespace vt
