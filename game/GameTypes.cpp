/*
 * Gathers the type registration of each part of the game into one call and wraps the stored keys
 * in plain functions for choosing and reporting. The registration has to run before a scene file
 * that names these types is loaded. The other functions keep no state: each reads or writes the
 * settings it is given.
 */
#include "GameTypes.hpp"

#include "platform/settings/Settings.hpp"
#include "services/StoredKeys.hpp"

namespace game {
// A new group of types needs a declaration here and a call in registerGameTypes.
void registerServicesTypes();
void registerPlayTypes();
void registerMissionsTypes();
void registerPoliceTypes();
void registerWeatherTypes();
void registerMenusTypes();
void registerFlowTypes();
void registerSoundTypes();
void registerCamerasTypes();
void registerAdsTypes();
void registerBenchTypes();

void registerGameTypes() {
    registerServicesTypes();
    registerPlayTypes();
    registerMissionsTypes();
    registerPoliceTypes();
    registerWeatherTypes();
    registerMenusTypes();
    registerFlowTypes();
    registerSoundTypes();
    registerCamerasTypes();
    registerAdsTypes();
    registerBenchTypes();
}

// Stores the number as given; a caller that must respect locked levels compares it with
// highestOpenLevel first.
void chooseLevel(vt::Settings& settings, int level) { settings.set(keys::SelectedTask, level); }
void chooseVehicle(vt::Settings& settings, int vehicle) { settings.set(keys::SelectedBus, vehicle); }
void chooseLevel(vt::Settings& settings, int level, int vehicle) {
    chooseLevel(settings, level);
    chooseVehicle(settings, vehicle);
}
int chosenLevel(const vt::Settings& settings) { return settings.get(keys::SelectedTask); }
int chosenVehicle(const vt::Settings& settings) { return settings.get(keys::SelectedBus); }
int coinBalance(const vt::Settings& settings) { return settings.get(keys::BusTotalCoins); }
// The stored number is itself an open level: 3 means four levels, 0 to 3.
int highestOpenLevel(const vt::Settings& settings) { return settings.get(keys::lockFrom); }
}  // namespace game
