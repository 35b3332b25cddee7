/*
 * Applies a stored layout by walking four parallel lists, taking the anchor, position and size at
 * the same index as each rectangle.
 */
#include "game/play/RectPreset.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void placeRects(const vt::Behaviour& owner, const RectList& rects, const PointList& anchors, const PointList& positions,
                const PointList& sizes) {
    // The shortest list sets the count, so no index runs past an end: lists of 5, 5, 4 and 5 move
    // four rectangles and leave the fifth alone.
    const std::size_t n = std::min({rects.size(), anchors.size(), positions.size(), sizes.size()});
    if (n != rects.size() || n != anchors.size() || n != positions.size() || n != sizes.size())
        vt::Log::warning(owner.type().name + " on " + owner.object().path() + ": " + std::to_string(rects.size()) +
                         " rects with " + std::to_string(anchors.size()) + " anchors, " +
                         std::to_string(positions.size()) + " positions and " + std::to_string(sizes.size()) +
                         " sizes; the first " + std::to_string(n) + " are placed");
    for (std::size_t i = 0; i < n; ++i)
        if (vt::RectTransform* r = rects[i].get()) r->setPointAnchored(anchors[i], positions[i], sizes[i]);
}

}  // namespace game
