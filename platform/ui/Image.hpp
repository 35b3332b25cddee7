#pragma once
// A coloured, optionally sprited rectangle, drawn partly when its fill amount is below 1 (a
// gauge). Its rectangle blocks the pointer unless raycastTarget is off.
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class Image : public Component {
    VT_TYPE(Image)
public:
    // Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Color color{1, 1, 1, 1};
    std::string sprite;  // sprite name; empty draws the plain colour
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

    void awake() override { setFillAmount(fillAmount_); }

private:
    float fillAmount_ = 1;
};

}  // namespace vt
