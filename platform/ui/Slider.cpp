/*
 * Keeps a value within a range and shows it through the anchors of the fill and the handle.
 * Setters, drags and range changes end in set, which stores, redraws and then reports against the
 * value from before. value() clamps on reading too, so fields loaded but not yet through awake
 * already read as clamped.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/ui/detail/BindingCodec.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/SelectableDecl.hpp"

namespace vt {

float Slider::clampValue(float v) const {
    // The range may be given backwards, so the ends are sorted first; a value that is not finite
    // becomes the lower one.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    if (!std::isfinite(v)) v = lo;
    v = clampv(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) { set(v, notify, value()); }

void Slider::set(float v, bool notify, float before) {
    value_ = clampValue(v);
    updateVisuals();
    reportChange(before, value_, notify);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setRange(float lo, float hi) {
    // Read before the range changes, because value() clamps to the current range. With 8 in 0..10
    // and a new range 0..5, the report compares 8 with 5; read afterwards it would compare 5 with
    // 5 and stay silent.
    const float before = value();
    min_ = lo;
    max_ = hi;
    set(value_, true, before);
}

void Slider::setWholeNumbers(bool whole) {
    // Read before the switch for the same reason: 2.4 turning into 2 is a change to report.
    const float before = value();
    whole_ = whole;
    set(value_, true, before);
}

float Slider::normalizedValue() const {
    const float span = max_ - min_;
    // An empty range gives 0 instead of dividing by zero. A backwards range works, as both signs
    // flip: min 10, max 0 and value 7 give -3 / -10 = 0.3.
    return span == 0 ? 0 : clampv((value() - min_) / span, 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * clampv(t, 0.0f, 1.0f)); }

void Slider::pointerDrag(Vec2 p, const Rect& r) { setNormalizedValue(slideFraction(p, r, direction)); }

void Slider::updateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) driveAnchors(*f, 0, t, direction);
    // Both anchors sit at t, so along the strip the handle's length comes from its sizeDelta
    // alone.
    if (RectTransform* h = handleRect.get()) driveAnchors(*h, t, t, direction);
}

void Slider::awake() {
    if (!std::isfinite(min_) || !std::isfinite(max_)) {
        Log::error("Slider on " + object().path() + ": range is not a number, using 0..1");
        min_ = 0;
        max_ = 1;
    }
    // Fields load in any order, so the value is brought into the range only now.
    set(value_, false);
}

void Slider::declare(TypeDecl<Slider>& d) {
    declareSelectable(d);
    d.field("minValue", &Slider::min_);
    d.field("maxValue", &Slider::max_);
    d.field("wholeNumbers", &Slider::whole_);
    d.field("value", &Slider::value_);
    VT_FIELD(d, direction);
    VT_FIELD(d, onValueChanged);
    VT_FIELD(d, fillRect);
    VT_FIELD(d, handleRect);
}
VT_DEFINE_TYPE(Slider)

}  // namespace vt
