/*
 * Each enable restarts a timer that update advances by the frame time. The image stays opaque
 * through the hold, then its alpha falls in a straight line to 0. The end is announced by a
 * message to the object itself.
 */
#include "game/flow/BlackOutFade.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void BlackOutFade::declare(vt::TypeDecl<BlackOutFade>& d) {
    VT_FIELD(d, image, true);
    VT_FIELD(d, holdSeconds);
    VT_FIELD(d, fadeSeconds);
}
VT_DEFINE_TYPE(BlackOutFade)

void BlackOutFade::onEnable() {
    if (!std::isfinite(holdSeconds) || holdSeconds < 0 || !std::isfinite(fadeSeconds) || fadeSeconds < 0) {
        vt::Log::warning("BlackOutFade on " + object().path() + ": holdSeconds and fadeSeconds must be 0 or more; "
                         "using 0.15 and 0.45");
        holdSeconds = 0.15f;
        fadeSeconds = 0.45f;
    }
    shown_ = 0;
    setAlpha(1);
}

void BlackOutFade::update() {
    shown_ += time().deltaTime();
    const float fading = shown_ - holdSeconds;
    if (fading < fadeSeconds) {
        // With the defaults, 0.375 s after enabling gives fading 0.225 and alpha 1 - 0.225 / 0.45
        // = 0.5. A fadeSeconds of 0 never reaches the division, as fading is then below 0 here.
        setAlpha(fading <= 0 ? 1.0f : 1.0f - fading / fadeSeconds);
        return;
    }
    setAlpha(0);
    world().sendMessage(object(), "HideBlackOut");
}

float BlackOutFade::alpha() const { return image ? image->color.a : 0.0f; }

void BlackOutFade::setAlpha(float a) {
    if (image) image->color.a = std::clamp(a, 0.0f, 1.0f);
}

}  // namespace game
