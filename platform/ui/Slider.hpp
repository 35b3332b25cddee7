#pragma once
// A value between a minimum and a maximum, dragged along the control's rectangle. Optional fill
// and handle rectangles follow the value through their anchors.
#include "platform/ui/SlideControl.hpp"

namespace vt {

class Slider : public SlideControl {
    VT_TYPE(Slider)
public:
    Handle<RectTransform> fillRect;  // spans from the start to the value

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
    void pointerDrag(Vec2 p, const Rect& r) override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void set(float v, bool notify, float before);
    void updateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace vt
