/*
 * Turns a scrollbar's 0..1 value into an offset for the content and supplies the rectangle tests
 * used for clipping. UiSystem::elements adds the offset to the frame it places the content in, so
 * scrolling leaves the content's own RectTransform unchanged.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>

#include "platform/core/TypeDecl.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Scrollbar.hpp"

namespace vt {

void ScrollView::declare(TypeDecl<ScrollView>& d) {
    VT_FIELD(d, content);
    VT_FIELD(d, scrollbar);
    VT_FIELD(d, vertical);
}
VT_DEFINE_TYPE(ScrollView)

float ScrollView::value() const {
    const Scrollbar* bar = scrollbar.get();
    return bar && !bar->isDestroying() ? bar->value() : 0.0f;
}

// Only the excess of the content over the viewport is travelled: content 300 wide in a viewport
// 100 wide at x 0 has travel 200, so value 0.5 puts its left edge at -100. Smaller content has
// travel 0 and stays on the starting edge.
Vec2 ScrollView::scrollShift(const Rect& viewport, const Rect& contentRect) const {
    const float v = value();
    if (vertical) {
        const float travel = std::max(0.0f, contentRect.height - viewport.height);
        const float top = viewport.y + viewport.height + v * travel;
        return {0, top - (contentRect.y + contentRect.height)};
    }
    const float travel = std::max(0.0f, contentRect.width - viewport.width);
    return {viewport.x - v * travel - contentRect.x, 0};
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Rectangles that merely share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace vt
