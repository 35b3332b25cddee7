#pragma once
// An ads network behind the mediation layer.
#include <string_view>

namespace vt {

// The position codes the game's placements use.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
std::string_view adPositionName(AdPosition p);

class AdsBackend {
public:
    virtual ~AdsBackend() = default;
    virtual void showSmallBanner(AdPosition position) = 0;
    virtual void showMediumBanner(AdPosition position) = 0;
    virtual void showInterstitial() = 0;
    virtual void hideSmallBanner() = 0;
    virtual void hideMediumBanner() = 0;
    // Once a frame, before the game runs, with the unscaled clock.
    virtual void update(double /*unscaledTime*/) {}
};

}  // namespace vt
