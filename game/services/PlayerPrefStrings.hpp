#pragma once
// Names of stored-settings keys shared by several behaviours. Only Restart is used as a key:
// it starts as the name of keys::Restart.
#include <cstdint>
#include <string>

#include "platform/settings/StoredKey.hpp"

namespace game {

class PlayerPrefStrings {
public:
    static std::string Coins;
    static std::string Car;
    static std::string SelectedCar;
    static std::string Restart;
    static std::string WatchAdAtLevel;

    // The stored key named by Restart, with the default of keys::Restart.
    static vt::StoredKey<std::int32_t> restartKey();

    // Puts every name back to its initial text (a new world does this).
    static void resetStatics();
};

}  // namespace game
