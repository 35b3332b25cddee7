#include "game/services/PlayerPrefStrings.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeInfo.hpp"

namespace game {

std::string PlayerPrefStrings::Coins = "Coins";
std::string PlayerPrefStrings::Car = "Car";
std::string PlayerPrefStrings::SelectedCar = "SelectedCar";
std::string PlayerPrefStrings::Restart = std::string(keys::Restart.name);
std::string PlayerPrefStrings::WatchAdAtLevel = "WatchAdAtLevel";

vt::StoredKey<std::int32_t> PlayerPrefStrings::restartKey() { return {Restart, keys::Restart.defaultValue}; }

void PlayerPrefStrings::resetStatics() {
    // Whole strings, not literals: g++ 12 warns wrongly (-Wrestrict) on those under the sanitizers.
    Coins = std::string("Coins");
    Car = std::string("Car");
    SelectedCar = std::string("SelectedCar");
    Restart = std::string(keys::Restart.name);
    WatchAdAtLevel = std::string("WatchAdAtLevel");
}

namespace {
// A new world starts from the initial values, as a fresh run of the app would.
[[maybe_unused]] const bool playerPrefStringsResetRegistered = (vt::TypeRegistry::addStaticReset(&PlayerPrefStrings::resetStatics), true);
}  // namespace

}  // namespace game
