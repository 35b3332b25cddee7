/*
 * Ties an ad to the time its object is enabled: onEnable shows the kind set in adsType and
 * onDisable hides it again if it is a banner. Both look the mediation layer up afresh, and without
 * one they log a warning and do nothing.
 */
#include "game/ads/AdsShow.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AdsMediation.hpp"

namespace game {

void AdsShow::declare(vt::TypeDecl<AdsShow>& d) {
    VT_FIELD(d, adsType);  // stored as its value, 0 to 2
    VT_FIELD(d, adPosition);
}
VT_DEFINE_TYPE(AdsShow)

vt::AdsMediation* AdsShow::ads() const {
    auto* ads = world().findService<vt::AdsMediation>();
    if (!ads) vt::Log::warning("AdsShow on " + object().path() + ": no ads mediation layer in this world");
    return ads;
}

void AdsShow::onEnable() {
    vt::AdsMediation* m = ads();
    if (!m) return;
    switch (adsType) {
        case AdsType::SmallBanner: m->showSmallBanner(adPosition); break;
        case AdsType::MediumBanner: m->showMediumBanner(adPosition); break;
        default: m->showInterstitial(); break;  // any other value too
    }
}

void AdsShow::onDisable() {
    vt::AdsMediation* m = ads();
    if (!m) return;
    switch (adsType) {
        // The type is read again here, so it has to stay unchanged while enabled for the banner
        // that was shown to be the one hidden.
        case AdsType::MediumBanner: m->hideMediumBanner(); break;
        case AdsType::SmallBanner: m->hideSmallBanner(); break;
        default: break;  // an interstitial closes by itself
    }
}

}  // namespace game
