/*
 * onEnable restarts the clock and shows the peak at once, and update ages the flash; both write
 * the image's alpha through apply.
 */
#include "game/missions/FlashFade.hpp"

#include <algorithm>

#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void FlashFade::declare(vt::TypeDecl<FlashFade>& d) {
    VT_FIELD(d, image);
    VT_FIELD(d, peak);
    VT_FIELD(d, fadeTime);
}
VT_DEFINE_TYPE(FlashFade)

void FlashFade::onEnable() {
    if (!image) image = getComponent<vt::Image>();
    elapsed_ = 0;
    apply();
}

void FlashFade::update() {
    elapsed_ += time().deltaTime();
    apply();
}

float FlashFade::opacity() const {
    // This also guards the division: a fade time of zero or less shows no flash.
    if (fadeTime <= 0) return 0;
    // With the defaults, 0.075 s gives 0.9 * 0.5 = 0.45, and from 0.15 s on the result stays 0.
    return peak * std::clamp(1.0f - elapsed_ / fadeTime, 0.0f, 1.0f);
}

void FlashFade::apply() {
    if (vt::Image* img = image.get()) img->color.a = opacity();
}

}  // namespace game
