#pragma once
// The rectangle of a UI element, placed inside its parent's rectangle by anchors (fractions of
// the parent), a pivot (fraction of itself), the pivot's offset from the anchors and the size
// beyond the anchors' span. A canvas's own rectangle is the whole canvas.
#include "platform/core/Component.hpp"
#include "platform/ui/Rect.hpp"

namespace vt {

class Canvas;

class RectTransform : public Component {
    VT_TYPE(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Placed inside a parent frame; the object's local scale applies about the pivot.
    UiFrame place(const UiFrame& parent) const;
    // In canvas units, from the parent chain up to the nearest canvas (the current screen size
    // sets the canvas's size). Without a canvas above, the reference 1280x720 stands in.
    Rect canvasRect() const;
    // Width and height of the element's own rectangle, before any scale.
    Vec2 size() const;

    // Anchors at a single point, with a size: the usual fixed-size element.
    void setPointAnchored(Vec2 anchor, Vec2 position, Vec2 size);
    // Anchors spanning the parent, inset by the given margins (left, bottom, right, top).
    void setStretched(float left, float bottom, float right, float top);
};

// The frame of any object under a canvas: objects without a RectTransform take their parent's.
UiFrame uiFrameOf(const Object& object, Vec2 screenSize);
// The nearest enabled canvas at or above the object.
Canvas* canvasOf(const Object& object);

}  // namespace vt
