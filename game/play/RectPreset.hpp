#pragma once
// A second placement for a set of UI rectangles, stored in the scene beside the first: each rect
// with the anchor, position and size it takes when a layout preset is on.
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Behaviour;
class RectTransform;
}  // namespace vt

namespace game {

using RectList = std::vector<vt::Handle<vt::RectTransform>>;
using PointList = std::vector<vt::Vec2>;

// Moves every rect to its place. Lists of unequal length are used as far as all of them reach,
// with one log line naming `owner`; a rect that is gone is skipped.
void placeRects(const vt::Behaviour& owner, const RectList& rects, const PointList& anchors, const PointList& positions,
                const PointList& sizes);

}  // namespace game
