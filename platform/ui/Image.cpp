/*
 * Limits an image's fill to 0..1 and declares its stored fields.
 */
#include "platform/ui/Image.hpp"

#include <cmath>

#include "platform/core/TypeDecl.hpp"

namespace vt {

// Any non-finite amount empties the image, plus infinity included.
void Image::setFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? clampv(amount, 0.0f, 1.0f) : 0.0f; }

void Image::declare(TypeDecl<Image>& d) {
    VT_FIELD(d, color);
    VT_FIELD(d, sprite);
    d.field("fillAmount", &Image::fillAmount_);
    VT_FIELD(d, fillMethod);
    VT_FIELD(d, raycastTarget);
}
VT_DEFINE_TYPE(Image)

}  // namespace vt
