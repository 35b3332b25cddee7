#pragma once
// Names of stored-settings keys shared by several behaviours. Only Restart is used as a key.
#include <string>

namespace game {

class PlayerPrefStrings {
public:
    static std::string Coins;
    static std::string Car;
    static std::string SelectedCar;
    static std::string Restart;
    static std::string WatchAdAtLevel;

    // Puts every name back to its initial text (a new world does this).
    static void resetStatics();
};

}  // namespace game
