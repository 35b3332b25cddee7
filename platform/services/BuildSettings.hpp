#pragma once
// Build settings from the "settings" object of content/build.json: the app identifier, the
// developer-page link and the ad network's identifiers. Every one is empty unless set there.
#include <string>
#include <string_view>

namespace vt {

struct AdIds {
    std::string app;
    std::string interstitial;
    std::string video;
    std::string banner;
    std::string mediumBanner;
    std::string rewarded;
};

struct BuildSettings {
    std::string appIdentifier;  // "com.example.game"
    std::string developerPage;  // an https link
    AdIds ads;

    // Keys: appIdentifier, developerPage, adAppId, adInterstitialId, adVideoId, adBannerId,
    // adMediumBannerId, adRewardedId. A missing file, a value that is not text or an unknown
    // key is one log line each; what is missing stays empty.
    static BuildSettings load(std::string_view file = "build.json");
};

}  // namespace vt
