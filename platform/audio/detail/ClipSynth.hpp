#pragma once
// Turns one clip recipe (JSON: duration, loop, layers...) into samples. A layer that cannot be
// read is left out and the clip's problems are logged in one line; a recipe without a usable
// duration gives an empty clip.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace vt {

class ClipSynth {
public:
    static ClipData render(const nlohmann::json& recipe, int sampleRate, const std::string& where);
};

}  // namespace vt
