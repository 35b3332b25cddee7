#pragma once
// A position 0..1 along a strip (the scroll of a list), with a handle of `size` (0..1 of the
// strip). Dragging moves it; each change runs onValueChanged with the new value.
#include <vector>

#include "core/Handle.hpp"
#include "ui/Binding.hpp"
#include "ui/Selectable.hpp"

namespace vt {

class RectTransform;

class Scrollbar : public Selectable {
    VT_TYPE(Scrollbar)
public:
    SlideDirection direction = SlideDirection::LeftToRight;
    std::vector<Binding> onValueChanged;
    Handle<RectTransform> handleRect;

    float value() const { return value_; }
    void setValue(float value);  // clamped to 0..1; reports a change
    void setValueWithoutNotify(float value);
    float size() const { return size_; }
    void setSize(float size);  // clamped to 0..1

    void awake() override;

protected:
    void pointerDown(Vec2 p, const Rect& r) override { pointerDrag(p, r); }
    void pointerDrag(Vec2 p, const Rect& r) override;
    bool draggable() const override { return true; }

private:
    void set(float v, bool notify);
    void updateVisuals();
    float value_ = 0, size_ = 0.2f;
};

}  // namespace vt
