/*
 * Moves the listed controls to their one-handed places once, at start, if that option is on;
 * switching the option later has no effect on a layout already started.
 */
#include "game/play/OneThumbLayout.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game {

void OneThumbLayout::declare(vt::TypeDecl<OneThumbLayout>& d) {
    VT_FIELD(d, rects);
    VT_FIELD(d, anchors);
    VT_FIELD(d, positions);
    VT_FIELD(d, sizes);
}
VT_DEFINE_TYPE(OneThumbLayout)

void OneThumbLayout::start() {
    if (accessibility::isOn(world(), accessibility::OneHanded)) placeRects(*this, rects, anchors, positions, sizes);
}

}  // namespace game
