#pragma once
// The built-in ads: the game's own banners and a full-screen interstitial, shown by the desktop
// front end from this state and logged (one line per change) in headless runs. No network.
#include <string_view>

#include "platform/services/AdsBackend.hpp"

namespace vt {

class HouseAds : public AdsBackend {
public:
    static constexpr double kInterstitialSeconds = 5.0;  // unscaled, so a paused game still closes it
    // Sizes in canvas pixels, the usual ones of the two banner kinds.
    static constexpr int kSmallBannerWidth = 320, kSmallBannerHeight = 50;
    static constexpr int kMediumBannerWidth = 300, kMediumBannerHeight = 250;
    static constexpr std::string_view kText = "Vortrel: every mission, every road";

    struct Banner {
        bool visible = false;
        AdPosition position = AdPosition::Bottom;
    };
    struct State {
        Banner small;
        Banner medium;
        bool interstitial = false;
        double interstitialSince = 0;  // unscaled time it came up
        int interstitialsShown = 0;
    };

    const State& state() const { return state_; }
    // The front end's close button (or Escape).
    void dismissInterstitial();

    void showSmallBanner(AdPosition position) override;
    void showMediumBanner(AdPosition position) override;
    void showInterstitial() override;
    void hideSmallBanner() override;
    void hideMediumBanner() override;
    void update(double unscaledTime) override;

private:
    void show(Banner& banner, const char* kind, AdPosition position);
    void hide(Banner& banner, const char* kind);

    State state_;
    double now_ = 0;
};

}  // namespace vt
