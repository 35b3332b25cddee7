/*
 * Scales the listed texts and moves their rectangles once, at start, and only when the large-text
 * option is on; otherwise the scene's own sizes and places stay.
 */
#include "game/play/HudTextScale.hpp"

#include <cmath>
#include <string>

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace game {

void HudTextScale::declare(vt::TypeDecl<HudTextScale>& d) {
    VT_FIELD(d, texts);
    VT_FIELD(d, textScale);
    VT_FIELD(d, rects);
    VT_FIELD(d, anchors);
    VT_FIELD(d, positions);
    VT_FIELD(d, sizes);
}
VT_DEFINE_TYPE(HudTextScale)

void HudTextScale::start() {
    if (!accessibility::isOn(world(), accessibility::LargeText)) return;
    float scale = textScale;
    // Written as a negated range test so that a NaN, which fails both comparisons, also falls back
    // to 1.4.
    if (!(scale >= 1.0f && scale <= 3.0f)) {
        vt::Log::warning("HudTextScale on " + object().path() + ": text scale " + std::to_string(textScale) +
                         " is outside 1..3; 1.4 used");
        scale = 1.4f;
    }
    // Sizes round to the nearest whole number: 18 at 1.4 is 25.2 and becomes 25.
    for (const auto& h : texts)
        if (vt::Text* t = h.get()) t->fontSize = int(std::lround(float(t->fontSize) * scale));
    placeRects(*this, rects, anchors, positions, sizes);
}

}  // namespace game
