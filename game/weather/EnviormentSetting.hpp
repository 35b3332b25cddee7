#pragma once
// The level's environment: the rain object when the stored "RainSet" asks for it, the green or
// snow re-skin of the environment chosen in the menus, and wet roads while the level rains.
// A re-skin hands each object of a group its group's material and shows that variant's map.
#include <array>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/MaterialRef.hpp"

namespace game {

class EnviormentSetting : public vt::Behaviour {
    VT_TYPE(EnviormentSetting)
public:
    // Values of the stored "SelectedEnv"; any other keeps the level's own look.
    static constexpr int kGreenEnv = 1;
    static constexpr int kSnowEnv = 2;

    static bool isGreenEnviorment;

    vt::Handle<vt::Object> RainActive;
    vt::Handle<vt::Object> BlackOut;

    using Group = std::vector<vt::Handle<vt::Object>>;
    Group Road, Ground, Trees, Wood, ParkingArea, RoadEnd, Rocks, Homes;
    vt::MaterialRef GreenRoad, GreenGround, GreenTrees, GreenWood, GreenParkingArea, GreenRoadEnd, GreenRocks,
        GreenHomes;
    vt::MaterialRef SnowRoad, SnowGround, SnowTrees, SnowWood, SnowParkingArea, SnowRoadEnd, SnowRocks, SnowHomes;
    vt::Handle<vt::Object> GreenMap;
    vt::Handle<vt::Object> SnowMap;
    // The road in rain; empty leaves it dry.
    vt::MaterialRef WetRoad;

    void start() override;

    void ChangeEnviorment();

    void applyGreen();
    void applySnow();
    void applyWet();

private:
    // The eight groups re-skinned with one environment's materials, in the groups' order.
    void applySkin(const std::array<const vt::MaterialRef*, 8>& skin);
    void reskin(const Group& group, const vt::MaterialRef& material, const char* groupName);
    bool levelRains() const;
};

}  // namespace game
