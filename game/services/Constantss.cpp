#include "game/services/Constantss.hpp"

#include "platform/core/TypeInfo.hpp"

namespace game {

std::string Constantss::adsRemoteConfigStatus = "1";
bool Constantss::isGamePaused = false;
bool Constantss::isAdPlaying = false;
bool Constantss::showInterstitial = true;

void Constantss::resetStatics() {
    // Whole strings, not literals: g++ 12 warns wrongly (-Wrestrict) on those under the sanitizers.
    adsRemoteConfigStatus = std::string("1");
    isGamePaused = false;
    isAdPlaying = false;
    showInterstitial = true;
}

namespace {
// A new world starts from the initial values, as a fresh run of the app would.
[[maybe_unused]] const bool constantssResetRegistered = (vt::TypeRegistry::addStaticReset(&Constantss::resetStatics), true);
}  // namespace

}  // namespace game
