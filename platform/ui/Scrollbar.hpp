#pragma once
// A position 0..1 along a strip (the scroll of a list), with a handle of `size` (0..1 of the
// strip). Dragging moves it.
#include "platform/ui/SlideControl.hpp"

namespace vt {

class Scrollbar : public SlideControl {
    VT_TYPE(Scrollbar)
public:
    float value() const { return value_; }
    void setValue(float value);  // clamped to 0..1; reports a change
    void setValueWithoutNotify(float value);
    float size() const { return size_; }
    void setSize(float size);  // clamped to 0..1

    void awake() override;

protected:
    void pointerDrag(Vec2 p, const Rect& r) override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    float value_ = 0, size_ = 0.2f;
};

}  // namespace vt
