#pragma once
// The one ads mediation layer of the game: placements ask it for banners and interstitials by
// position code; it hands them to the back-end in use (house ads unless another is set). The ad
// identifiers are build settings.
#include <memory>

#include "platform/core/Service.hpp"
#include "platform/services/AdsBackend.hpp"
#include "platform/services/BuildSettings.hpp"

namespace vt {

class HouseAds;
class World;

class AdsMediation : public Service {
public:
    // Identifiers from the app services' build settings; house ads.
    explicit AdsMediation(World& world);
    AdsMediation(World& world, AdIds ids, std::unique_ptr<AdsBackend> backend = nullptr);
    ~AdsMediation() override;

    static constexpr FrameSlot frameSlot = FrameSlot::ads;
    void beginFrame() override;

    // Position codes 0 top, 1 bottom, 2 top left, 3 top right, 4 bottom left, 5 bottom right,
    // 6 centre. Another code is one log line and the bottom.
    void showSmallBanner(int positionCode);
    void showMediumBanner(int positionCode);
    void showInterstitial();
    void hideSmallBanner();
    void hideMediumBanner();
    // While not allowed (the player said no) no ad shows: requests are dropped and what is up
    // goes at once.
    void setAllowed(bool allowed);
    bool allowed() const { return allowed_; }

    const AdIds& ids() const { return ids_; }
    void setBackend(std::unique_ptr<AdsBackend> backend);
    AdsBackend& backend() { return *backend_; }
    // The house ads, when they are the back-end in use (the desktop front end draws them).
    HouseAds* houseAds();

private:
    AdPosition position(int code, const char* kind) const;

    World& world_;
    AdIds ids_;
    std::unique_ptr<AdsBackend> backend_;
    bool allowed_ = true;
};

}  // namespace vt
