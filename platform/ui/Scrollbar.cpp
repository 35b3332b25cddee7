/*
 * Keeps value and size within 0..1 and shows them through the handle's anchors. A drag becomes a
 * value and goes through set, which stores it, moves the handle and only then reports, so
 * listeners find the handle already in place. awake brings loaded fields into range without
 * reporting.
 */
#include "platform/ui/Scrollbar.hpp"

#include <cmath>

#include "platform/ui/detail/BindingCodec.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SelectableDecl.hpp"

namespace vt {

namespace {
// NaN and both infinities become 0, not the nearer end.
float unit(float v) { return std::isfinite(v) ? clampv(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void Scrollbar::set(float v, bool notify) {
    const float before = value_;
    value_ = unit(v);
    updateVisuals();
    reportChange(before, value_, notify);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::setSize(float s) {
    size_ = unit(s);
    updateVisuals();
}

void Scrollbar::pointerDrag(Vec2 p, const Rect& r) {
    // The handle's centre follows the pointer, over the part of the strip it can travel.
    const bool horizontal = direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft;
    const float span = horizontal ? r.width : r.height;
    const float travel = span * (1 - size_);
    // A handle that fills the strip has nowhere to go, so the value stays as it is.
    if (!(travel > 0)) return;
    // On a strip 200 wide from x 0 with size 0.2, travel is 160 and starts at 20, so a pointer at
    // 100 gives (100 - 20) / 160 = 0.5.
    Rect inner = horizontal ? Rect{r.x + span * size_ * 0.5f, r.y, travel, r.height}
                            : Rect{r.x, r.y + span * size_ * 0.5f, r.width, travel};
    setValue(slideFraction(p, inner, direction));
}

void Scrollbar::updateVisuals() {
    if (RectTransform* h = handleRect.get()) {
        // At value 1 and size 0.2 the handle spans 0.8 to 1, so it stays within the strip.
        const float from = value_ * (1 - size_);
        driveAnchors(*h, from, from + size_, direction);
    }
}

void Scrollbar::awake() {
    value_ = unit(value_);
    size_ = unit(size_);
    updateVisuals();
}

void Scrollbar::declare(TypeDecl<Scrollbar>& d) {
    declareSelectable(d);
    d.field("value", &Scrollbar::value_);
    d.field("size", &Scrollbar::size_);
    VT_FIELD(d, direction);
    VT_FIELD(d, onValueChanged);
    VT_FIELD(d, handleRect);
}
VT_DEFINE_TYPE(Scrollbar)

}  // namespace vt
