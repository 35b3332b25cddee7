#pragma once
// A viewport onto a larger content rectangle that follows a scrollbar: at value 0 the content's
// left edge (top edge, when vertical) sits on the viewport's, at 1 its far edge does. Everything
// under the viewport is cut to it: an element wholly outside is neither drawn nor hit, with all
// it holds, and one partly inside is drawn and hit only inside.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/ui/Rect.hpp"

namespace vt {

class RectTransform;
class Scrollbar;

class ScrollView : public Component {
    VT_TYPE(ScrollView)
public:
    Handle<RectTransform> content;  // a child of the viewport
    Handle<Scrollbar> scrollbar;    // none: the content stays at value 0
    bool vertical = false;

    // How far the content, laid out at `contentRect`, moves to follow the scrollbar inside
    // `viewport` (both in canvas units).
    Vec2 scrollShift(const Rect& viewport, const Rect& contentRect) const;
    // The scrollbar's value, 0 without one.
    float value() const;
};

// The part of both, empty (zero size) when they do not meet.
Rect intersection(const Rect& a, const Rect& b);
bool overlaps(const Rect& a, const Rect& b);

}  // namespace vt
