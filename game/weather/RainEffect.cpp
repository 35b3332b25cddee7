#include "game/weather/RainEffect.hpp"

#include <algorithm>
#include <string>

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/ui/Image.hpp"

namespace game {

void RainEffect::declare(vt::TypeDecl<RainEffect>& d) {
    VT_FIELD(d, waitTime);
    VT_FIELD(d, repeatTime);
    VT_FIELD(d, rainImage, true);
    VT_FIELD(d, CleaningButton);
    VT_FIELD(d, Wiper);
    VT_FIELD(d, CleanCue);
    VT_FIELD(d, raining);
    VT_FIELD(d, cleaning);
    VT_METHOD(d, RainCleaning);
}
VT_DEFINE_TYPE(RainEffect)

float RainEffect::alpha() const { return rainImage ? rainImage->color.a : 0.0f; }

bool RainEffect::covered() const { return !raining && !cleaning && CleaningButton && CleaningButton->activeSelf(); }

void RainEffect::setAlpha(float a) {
    // The image stays white; only how much of it shows changes.
    if (rainImage) rainImage->color = {1, 1, 1, std::clamp(a, 0.0f, 1.0f)};
}

void RainEffect::start() {
    if (waitTime > kAlphaSpan) {
        vt::Log::warning("RainEffect on " + object().path() + ": waitTime " + std::to_string(waitTime) +
                         " would fill the screen before it ends; using " + std::to_string(kAlphaSpan));
        waitTime = kAlphaSpan;
    }
    startRoutine(drySpell());
    if (CleaningButton) CleaningButton->setActive(false);
    // A child of the button: it shows and goes with it.
    if (CleanCue) CleanCue->setActive(accessibility::isOn(world(), accessibility::SoundVisible));
    setAlpha(0);
}

vt::Routine RainEffect::drySpell() {
    co_await vt::wait(repeatTime);
    raining = true;
    vt::Log::info("Raning True");
}

void RainEffect::update() {
    localwaitTimeBackup = int(localwaitTime_);
    const bool logNow = vt::Log::debugEnabled();
    if (logNow) vt::Log::debug("Local Time Backup " + std::to_string(localwaitTimeBackup));

    if (raining && localwaitTime_ >= waitTime) {
        // The divisor stays 10: a shorter build-up ends on a screen only partly covered.
        setAlpha(localwaitTime_ / kAlphaSpan);
        if (CleaningButton) CleaningButton->setActive(true);
        raining = false;
        localwaitTime_ = 0;
    } else if (raining && alpha() <= 1) {
        setAlpha(localwaitTime_ / kAlphaSpan);
        localwaitTime_ += time().deltaTime();
    }

    if (cleaning && alpha() <= 0) {
        cleaning = false;
        startRoutine(drySpell());
        if (Wiper) Wiper->setActive(false);
        localwaitTime_ = 0;
    } else if (cleaning && alpha() >= 0) {
        setAlpha(1 - localwaitTime_ / kAlphaSpan);
        localwaitTime_ += kWipeStep;
    }

    if (logNow) vt::Log::debug("Alpha " + std::to_string(alpha()));
}

void RainEffect::RainCleaning() {
    // A press before the screen is full (a shortcut, a stale binding) would run the build-up and
    // the wipe against each other.
    if (raining || cleaning) {
        vt::Log::warning("RainEffect on " + object().path() + ": cleaning pressed while " +
                         (raining ? "the rain builds up" : "the wiper runs") + "; ignored");
        return;
    }
    cleaning = true;
    if (CleaningButton) CleaningButton->setActive(false);
    if (Wiper) Wiper->setActive(true);
    localwaitTime_ = 0;
}

}  // namespace game
