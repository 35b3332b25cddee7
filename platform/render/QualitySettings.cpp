#include "platform/render/QualitySettings.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/Math.hpp"

namespace vt {

const std::array<QualityLevel, QualitySettings::kCount>& QualitySettings::levels() {
    static const std::array<QualityLevel, kCount> table = {{
        // Rain drops the game to "Low", and the rain level's wet road is what reflects most, so
        // only the lowest level goes without reflections.
        // A wet road's reflection is soft anyway: a few tenths of the frame's size does.
        {"Very Low", false, 0.0f, 0, 0.5f, 0.0f},
        {"Low", false, 0.0f, 0, 0.75f, 0.25f},
        {"Medium", false, 0.0f, 2, 1.0f, 0.33f},
        {"High", true, 60.0f, 2, 1.0f, 0.4f},
        {"Very High", true, 120.0f, 4, 1.0f, 0.6f},
        {"Ultra", true, 200.0f, 8, 1.0f, 1.0f},
    }};
    return table;
}

int QualitySettings::indexOf(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == levels()[std::size_t(i)].name) return i;
    return -1;
}

void QualitySettings::setLevel(int index) {
    if (index < 0 || index >= kCount) {
        const int nearest = clampv(index, 0, kCount - 1);
        Log::warning("QualitySettings.setLevel: no level " + std::to_string(index) + "; using " +
                     std::to_string(nearest) + " (" + levels()[std::size_t(nearest)].name + ")");
        index = nearest;
    }
    level_ = std::min(index, ceiling_);
}

void QualitySettings::setCeiling(int index) {
    ceiling_ = clampv(index, 0, kCount - 1);
    level_ = std::min(level_, ceiling_);
}

}  // namespace vt
