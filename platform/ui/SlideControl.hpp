#pragma once
// Base of the controls that hold a value along a strip, sliders and scrollbars: the pointer going
// down or dragging puts the value where it is, and each change runs onValueChanged with the new
// value as the argument (unless a binding stores its own).
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/ui/Binding.hpp"
#include "platform/ui/Selectable.hpp"

namespace vt {

class RectTransform;

class SlideControl : public Selectable {
public:
    SlideDirection direction = SlideDirection::LeftToRight;
    std::vector<Binding> onValueChanged;
    Handle<RectTransform> handleRect;  // sits at the value

protected:
    void pointerDown(Vec2 p, const Rect& r) override { pointerDrag(p, r); }
    bool draggable() const override { return true; }
    // Only a value that actually moved is reported.
    void reportChange(float before, float now, bool notify) const {
        if (notify && now != before) invokeAll(onValueChanged, now);
    }
};

}  // namespace vt
