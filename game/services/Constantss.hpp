#pragma once
// Flags shared with the ads mediation layer; no game behaviour touches them after start-up.
#include <string>

namespace game {

class Constantss {
public:
    static std::string adsRemoteConfigStatus;  // remote switch for ads
    static bool isGamePaused;                  // game paused for an ad
    static bool isAdPlaying;                   // a full-screen ad is showing
    static bool showInterstitial;              // which load-and-show path the ads layer takes

    static void resetStatics();
};

}  // namespace game
