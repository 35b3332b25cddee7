/*
 * Picks a control's tint from its state and holds the geometry sliders and scrollbars share.
 * slideFraction turns a point into a fraction along a direction and driveAnchors turns fractions
 * back into anchors; both mirror the same two directions, so what is read from the pointer is
 * shown on the pointer's side.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/ui/RectTransform.hpp"

namespace vt {

Color Selectable::tint() const {
    if (!interactable) return disabledColor;
    return held() ? pressedColor : normalColor;
}

float slideFraction(Vec2 p, const Rect& r, SlideDirection d) {
    const bool horizontal = d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft;
    const float span = horizontal ? r.width : r.height;
    // An empty or NaN span gives 0 in every direction, because this returns before the mirroring
    // below.
    if (!(span > 0)) return 0;
    float t = horizontal ? (p.x - r.x) / span : (p.y - r.y) / span;
    t = clampv(t, 0.0f, 1.0f);
    return (d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom) ? 1 - t : t;
}

void driveAnchors(RectTransform& rect, float from, float to, SlideDirection d) {
    switch (d) {
        case SlideDirection::LeftToRight: rect.anchorMin = {from, 0}; rect.anchorMax = {to, 1}; break;
        // Mirroring swaps the ends: from 0 to 0.3 becomes anchors 0.7 to 1.
        case SlideDirection::RightToLeft: rect.anchorMin = {1 - to, 0}; rect.anchorMax = {1 - from, 1}; break;
        case SlideDirection::BottomToTop: rect.anchorMin = {0, from}; rect.anchorMax = {1, to}; break;
        case SlideDirection::TopToBottom: rect.anchorMin = {0, 1 - to}; rect.anchorMax = {1, 1 - from}; break;
    }
}

}  // namespace vt
