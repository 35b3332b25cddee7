#include "GameTypes.hpp"

namespace game {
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
}  // namespace game
