/*
 * Works out how many screen pixels a canvas unit covers, and enters the canvas in the UI system
 * while it is enabled. The canvas size is the screen size divided by that scale.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiSystem.hpp"

namespace vt {

float Canvas::scaleFor(int w, int h) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // With a 1280x720 reference, a 2560x720 screen gives rw 2 and rh 1: Expand takes 1, Shrink 2.
    // A zero-sized window counts as one pixel, which keeps the ratios above zero.
    const float rw = float(std::max(1, w)) / referenceResolution.x;
    const float rh = float(std::max(1, h)) / referenceResolution.y;
    float s = 1;
    switch (screenMatch) {
        case ScreenMatch::Expand: s = std::min(rw, rh); break;
        case ScreenMatch::Shrink: s = std::max(rw, rh); break;
        case ScreenMatch::MatchWidthOrHeight: {
            // Blend in log space, so matching halfway treats doubling and halving alike.
            const float m = clampv(matchWidthOrHeight, 0.0f, 1.0f);
            // For ratios 2 and 0.5 a match of 0.5 gives exactly 1, where a plain average would
            // give 1.25.
            s = std::exp2(std::log2(rw) * (1 - m) + std::log2(rh) * m);
            break;
        }
    }
    // Callers divide by the result, so it must be finite and positive whatever the reference size
    // holds.
    return std::isfinite(s) && s > 0 ? s : 1;
}

Vec2 Canvas::sizeFor(int w, int h) const {
    const float s = scaleFor(w, h);
    return {float(std::max(1, w)) / s, float(std::max(1, h)) / s};
}

void Canvas::awake() {
    // Written as a negated test so that NaN is caught as well.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) {
        Log::error("Canvas on " + object().path() + ": reference size must be positive, using 1280x720");
        referenceResolution = {1280, 720};
    }
    if (!(scaleFactor > 0)) {
        Log::error("Canvas on " + object().path() + ": scale factor must be positive, using 1");
        scaleFactor = 1;
    }
}

void Canvas::onEnable() {
    if (UiSystem* ui = world().findService<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = world().findService<UiSystem>()) ui->removeCanvas(*this);
}

void Canvas::declare(TypeDecl<Canvas>& d) {
    VT_FIELD(d, scaleMode);
    VT_FIELD(d, screenMatch);
    VT_FIELD(d, referenceResolution);
    VT_FIELD(d, matchWidthOrHeight);
    VT_FIELD(d, scaleFactor);
    VT_FIELD(d, sortOrder);
}
VT_DEFINE_TYPE(Canvas)

}  // namespace vt
