/*
 * Passes ad requests to the back-end in use and holds the switch that blocks them. Show calls test
 * allowed_ first, while hide calls always go through. backend_ is never null: the constructor
 * falls back to house ads and setBackend ignores a null one. The back-end gets the world's
 * unscaled clock each frame.
 */
#include "platform/services/AdsMediation.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/services/HouseAds.hpp"

namespace vt {

AdsMediation::AdsMediation(World& world) : AdsMediation(world, world.service<AppServices>().build().ads) {}

AdsMediation::AdsMediation(World& world, AdIds ids, std::unique_ptr<AdsBackend> backend)
    : world_(world), ids_(std::move(ids)), backend_(backend ? std::move(backend) : std::make_unique<HouseAds>()) {
    // A new back-end gets the clock at once, here and in setBackend, so a show call before the
    // next beginFrame does not find it without a time.
    backend_->update(world_.time().unscaledTime);
}

AdsMediation::~AdsMediation() = default;

void AdsMediation::beginFrame() { backend_->update(world_.time().unscaledTime); }

AdPosition AdsMediation::position(int code, const char* kind) const {
    // The cast relies on AdPosition running from 0 to 6 without gaps; -1 or 7 takes the warning
    // path.
    if (code >= 0 && code <= 6) return AdPosition(code);
    Log::warning(std::string("ads: ") + kind + " banner position " + std::to_string(code) +
                 " is not one of 0..6; shown at the bottom");
    return AdPosition::Bottom;
}

void AdsMediation::showSmallBanner(int positionCode) {
    if (allowed_) backend_->showSmallBanner(position(positionCode, "small"));
}
void AdsMediation::showMediumBanner(int positionCode) {
    if (allowed_) backend_->showMediumBanner(position(positionCode, "medium"));
}
void AdsMediation::showInterstitial() {
    if (allowed_) backend_->showInterstitial();
}

void AdsMediation::setAllowed(bool allowed) {
    // Only a change from allowed to not allowed hides ads. Turning ads back on shows nothing until
    // the next request.
    if (allowed == allowed_) return;
    allowed_ = allowed;
    if (allowed) return;
    backend_->hideSmallBanner();
    backend_->hideMediumBanner();
    if (HouseAds* house = houseAds()) house->dismissInterstitial();
}
void AdsMediation::hideSmallBanner() { backend_->hideSmallBanner(); }
void AdsMediation::hideMediumBanner() { backend_->hideMediumBanner(); }

void AdsMediation::setBackend(std::unique_ptr<AdsBackend> backend) {
    if (!backend) return;
    backend_ = std::move(backend);
    backend_->update(world_.time().unscaledTime);
}

// Null when another kind of back-end is in use, so callers must test the result.
HouseAds* AdsMediation::houseAds() { return dynamic_cast<HouseAds*>(backend_.get()); }

}  // namespace vt
