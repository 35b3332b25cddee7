#pragma once
// A value between a minimum and a maximum, dragged along the control's rectangle. Each change
// runs onValueChanged with the new value as the argument (unless a binding stores its own).
// Optional fill and handle rectangles follow the value through their anchors.
#include <vector>

#include "core/Handle.hpp"
#include "ui/Binding.hpp"
#include "ui/Selectable.hpp"

namespace vt {

class RectTransform;

class Slider : public Selectable {
    VT_TYPE(Slider)
public:
    SlideDirection direction = SlideDirection::LeftToRight;
    std::vector<Binding> onValueChanged;
    Handle<RectTransform> fillRect;    // spans from the start to the value
    Handle<RectTransform> handleRect;  // sits at the value

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or rounding keeps the value inside it, and reports a change.
    void setRange(float minValue, float maxValue);
    void setWholeNumbers(bool whole);

    // Clamped to the range, rounded when whole numbers are on.
    float value() const { return clampValue(value_); }
    // Reports the change to onValueChanged, only when the value actually changes.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void awake() override;

protected:
    void pointerDown(Vec2 p, const Rect& r) override { pointerDrag(p, r); }
    void pointerDrag(Vec2 p, const Rect& r) override;
    bool draggable() const override { return true; }

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void set(float v, bool notify, float before);
    void updateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace vt
