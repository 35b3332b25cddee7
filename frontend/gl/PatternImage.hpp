#pragma once
// One repeat of a material's pattern as RGBA pixels (rows from v = 0), for a repeating texture
// that the shader scales by the material's patternScale. Noise tiles seamlessly.
#include <cstdint>
#include <vector>

#include "platform/render/Material.hpp"

namespace frontend {

constexpr int kPatternSize = 128;

// kPatternSize squared RGBA pixels; alpha is 255 (the material's alpha is applied in the shader).
std::vector<std::uint8_t> paintPattern(const vt::Material& material, int size = kPatternSize);

}  // namespace frontend
