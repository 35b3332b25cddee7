/*
 * Dresses eight groups of scene objects in green or snow materials, switches the matching map
 * object and wets the road when the level rains. start() decides from the stored settings, while
 * ChangeEnviorment() can apply the green look later, going by the static flag. Both skins pass
 * through applySkin(), which pairs materials with groups by position, and reskin(), which sets
 * them on the renderers.
 */
#include "game/weather/EnviormentSetting.hpp"

#include <array>
#include <utility>

#include "game/services/StoredKeys.hpp"
#include "game/weather/WeatherEnabler.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

// One flag for all instances. Within this class ChangeEnviorment() is what reads it; start() goes
// by the stored SelectedEnv instead.
bool EnviormentSetting::isGreenEnviorment = false;

void EnviormentSetting::declare(vt::TypeDecl<EnviormentSetting>& d) {
    VT_FIELD(d, RainActive);
    VT_FIELD(d, BlackOut);
    VT_FIELD(d, Road);
    VT_FIELD(d, Ground);
    VT_FIELD(d, Trees);
    VT_FIELD(d, Wood);
    VT_FIELD(d, ParkingArea);
    VT_FIELD(d, RoadEnd);
    VT_FIELD(d, Rocks);
    VT_FIELD(d, Homes);
    VT_FIELD(d, GreenRoad);
    VT_FIELD(d, GreenGround);
    VT_FIELD(d, GreenTrees);
    VT_FIELD(d, GreenWood);
    VT_FIELD(d, GreenParkingArea);
    VT_FIELD(d, GreenRoadEnd);
    VT_FIELD(d, GreenRocks);
    VT_FIELD(d, GreenHomes);
    VT_FIELD(d, SnowRoad);
    VT_FIELD(d, SnowGround);
    VT_FIELD(d, SnowTrees);
    VT_FIELD(d, SnowWood);
    VT_FIELD(d, SnowParkingArea);
    VT_FIELD(d, SnowRoadEnd);
    VT_FIELD(d, SnowRocks);
    VT_FIELD(d, SnowHomes);
    VT_FIELD(d, GreenMap);
    VT_FIELD(d, SnowMap);
    VT_FIELD(d, WetRoad);
    VT_METHOD(d, ChangeEnviorment);
    d.resetStatics([] { isGreenEnviorment = false; });
}
VT_DEFINE_TYPE(EnviormentSetting)

void EnviormentSetting::start() {
    auto& settings = world().service<vt::Settings>();
    // Only the stored setting turns this object on here. Rain that comes from a WeatherEnabler
    // alone still wets the road below, through levelRains().
    if (settings.get(keys::RainSet) == 1 && RainActive) RainActive->setActive(true);
    const int env = settings.get(keys::SelectedEnv);
    if (env == kSnowEnv) {
        // Snow lies on the roads, so they never look wet.
        applySnow();
        return;
    }
    if (env == kGreenEnv) applyGreen();
    // Must follow applyGreen(), which also sets the Road material and would cover the wet one.
    if (levelRains()) applyWet();
}

void EnviormentSetting::ChangeEnviorment() {
    vt::Log::info(std::string("&&&&& ") + (isGreenEnviorment ? "True" : "False"));
    if (BlackOut) BlackOut->setActive(true);
    // With the flag off the materials and maps stay as they are; nothing is turned back.
    if (isGreenEnviorment) applyGreen();
}

void EnviormentSetting::applyGreen() {
    applySkin({&GreenRoad, &GreenGround, &GreenTrees, &GreenWood, &GreenParkingArea, &GreenRoadEnd, &GreenRocks,
               &GreenHomes});
    if (GreenMap) GreenMap->setActive(true);
    if (SnowMap) SnowMap->setActive(false);
}

void EnviormentSetting::applySnow() {
    applySkin({&SnowRoad, &SnowGround, &SnowTrees, &SnowWood, &SnowParkingArea, &SnowRoadEnd, &SnowRocks, &SnowHomes});
    if (SnowMap) SnowMap->setActive(true);
    if (GreenMap) GreenMap->setActive(false);
}

// Entry i of skin goes to group i, so index 2 puts GreenTrees or SnowTrees on Trees. The compiler
// does not check that order, and a list with fewer than eight pointers would leave null ones for
// the loop to dereference. A new group needs the same place in both skins and in the table here.
void EnviormentSetting::applySkin(const std::array<const vt::MaterialRef*, 8>& skin) {
    // The groups in the order of every skin's materials.
    const std::array<std::pair<const Group*, const char*>, 8> groups{{{&Road, "Road"},
                                                                      {&Ground, "Ground"},
                                                                      {&Trees, "Trees"},
                                                                      {&Wood, "Wood"},
                                                                      {&ParkingArea, "ParkingArea"},
                                                                      {&RoadEnd, "RoadEnd"},
                                                                      {&Rocks, "Rocks"},
                                                                      {&Homes, "Homes"}}};
    for (std::size_t i = 0; i < groups.size(); ++i) reskin(*groups[i].first, *skin[i], groups[i].second);
}

void EnviormentSetting::applyWet() {
    // The chequered road ends stay as they are: they mark where a road stops, wet or dry.
    reskin(Road, WetRoad, "Road");
}

void EnviormentSetting::reskin(const Group& group, const vt::MaterialRef& material, const char* groupName) {
    // No material for a group: that group keeps its look.
    if (material.empty()) return;
    for (const auto& o : group) {
        // One bad entry does not stop the group: an empty handle is passed over silently, an
        // object without a renderer is logged, and the rest still get the material.
        if (!o) continue;
        auto* renderer = o->getComponent<vt::MeshRenderer>();
        if (!renderer) {
            vt::Log::warning("EnviormentSetting on " + object().path() + ": " + o->path() + " in " + groupName +
                             " has no MeshRenderer to re-skin");
            continue;
        }
        renderer->setMaterial(material);
    }
}

bool EnviormentSetting::levelRains() const {
    // The stored setting decides first, so the world is searched only when it is not 1. A scene
    // without a WeatherEnabler then counts as dry.
    if (world().service<vt::Settings>().get(keys::RainSet) == 1) return true;
    const auto* enabler = world().findFirst<WeatherEnabler>();
    return enabler && enabler->RainWeatherOn;
}

}  // namespace game
