#pragma once
// An ad placement on a menu or panel object: switching the object on asks the ads mediation
// layer for its ad (a small or medium banner at adPosition, or an interstitial); switching it
// off hides its banner. Loading, readiness and failures are the mediation layer's business.
#include "platform/core/Behaviour.hpp"

namespace vt {
class AdsMediation;
}

namespace game {

class AdsShow : public vt::Behaviour {
    VT_TYPE(AdsShow)
public:
    enum class AdsType { SmallBanner = 0, MediumBanner = 1, Interstitaial = 2 };

    AdsType adsType = AdsType::SmallBanner;
    // 0 top, 1 bottom, 2 top-left, 3 top-right, 4 bottom-left, 5 bottom-right, 6 centre.
    int adPosition = 0;

    void onEnable() override;
    void onDisable() override;

private:
    vt::AdsMediation* ads() const;
};

}  // namespace game
