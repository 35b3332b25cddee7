#include "platform/ui/Image.hpp"

#include <cmath>

#include "platform/core/TypeDecl.hpp"

namespace vt {

void Image::setFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? clampv(amount, 0.0f, 1.0f) : 0.0f; }

void Image::declare(TypeDecl<Image>& d) {
    d.field("color", &Image::color);
    d.field("sprite", &Image::sprite);
    d.field("fillAmount", &Image::fillAmount_);
    d.field("fillMethod", &Image::fillMethod);
    d.field("raycastTarget", &Image::raycastTarget);
}
VT_DEFINE_TYPE(Image)

}  // namespace vt
