/*
 * Keeps which ads are up as plain state for a front end to draw, with a log line when something
 * changes. Both banner kinds share show and hide, and repeated requests change nothing. The
 * interstitial is timed by the clock that update passes in, so it closes by itself only while
 * update is called.
 */
#include "platform/services/HouseAds.hpp"

#include <string>

#include "platform/core/Log.hpp"

namespace vt {

void HouseAds::show(Banner& banner, const char* kind, AdPosition position) {
    if (banner.visible && banner.position == position) return;
    // Read before visible is set: it tells a move from a first showing in the log.
    const bool moved = banner.visible;
    banner.visible = true;
    banner.position = position;
    Log::info(std::string("ads: ") + kind + (moved ? " banner moved to " : " banner shown at ") +
              std::string(adPositionName(position)));
}

void HouseAds::hide(Banner& banner, const char* kind) {
    if (!banner.visible) return;
    banner.visible = false;
    Log::info(std::string("ads: ") + kind + " banner hidden");
}

void HouseAds::showSmallBanner(AdPosition position) { show(state_.small, "small", position); }
void HouseAds::showMediumBanner(AdPosition position) { show(state_.medium, "medium", position); }
void HouseAds::hideSmallBanner() { hide(state_.small, "small"); }
void HouseAds::hideMediumBanner() { hide(state_.medium, "medium"); }

void HouseAds::showInterstitial() {
    // One at a time: a request while one is up is that same ad.
    if (state_.interstitial) return;
    state_.interstitial = true;
    // The start is the time of the latest update: shown at 12.0, the ad closes at the first update
    // from 17.0 on, unless dismissed earlier.
    state_.interstitialSince = now_;
    ++state_.interstitialsShown;
    Log::info("ads: interstitial shown");
}

void HouseAds::dismissInterstitial() {
    if (!state_.interstitial) return;
    state_.interstitial = false;
    Log::info("ads: interstitial dismissed");
}

void HouseAds::update(double unscaledTime) {
    now_ = unscaledTime;
    // A hair of slack: the clock is a sum of frame steps.
    if (state_.interstitial && now_ - state_.interstitialSince >= kInterstitialSeconds - 1e-9) {
        state_.interstitial = false;
        Log::info("ads: interstitial closed after 5 s");
    }
}

}  // namespace vt
