/*
 * Moves a UI rectangle back and forth by counting update calls: anchorX turns the count into a
 * triangle wave and place writes it to the anchors.
 */
#include "game/weather/WiperSweep.hpp"

#include <algorithm>

#include "platform/core/TypeDecl.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void WiperSweep::declare(vt::TypeDecl<WiperSweep>& d) {
    VT_FIELD(d, framesPerPass);
    VT_FIELD(d, from);
    VT_FIELD(d, to);
    VT_FIELD(d, width);
}
VT_DEFINE_TYPE(WiperSweep)

void WiperSweep::onEnable() {
    frame_ = 0;
    place();
}

void WiperSweep::update() {
    ++frame_;
    place();
}

float WiperSweep::anchorX() const {
    // Keeps the modulo and division below from a zero divisor.
    const int pass = std::max(1, framesPerPass);
    const int inCycle = frame_ % (2 * pass);
    // Rises over one pass and falls over the next: with 50 frames per pass, frame 75 gives (100 -
    // 75) / 50 = 0.5, the middle.
    const float t = float(inCycle <= pass ? inCycle : 2 * pass - inCycle) / float(pass);
    return from + (to - from) * t;
}

void WiperSweep::place() {
    auto* rect = getComponent<vt::RectTransform>();
    if (!rect) return;
    const float x = anchorX();
    rect->anchorMin = {x - width / 2, rect->anchorMin.y};
    rect->anchorMax = {x + width / 2, rect->anchorMax.y};
}

}  // namespace game
