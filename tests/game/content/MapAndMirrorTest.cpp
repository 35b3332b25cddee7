// The map camera follows the player's vehicle and keeps the route's marker or its edge marker
// in its corner view; level 13's wet road and water mirror the scene through the main camera's
// reflection manager, which idles on every other level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ContentSupport.hpp"
#include "game/cameras/RadarCameraFollow.hpp"
#include "game/services/StoredKeys.hpp"
#include "game/weather/PlanerReflactionManager.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

namespace keys = game::keys;

// Level and vehicle are stored before the load, which reads them. A failed load is recorded, yet
// the session is still returned, because a fatal assertion can't be used in a function that
// returns a value.
std::unique_ptr<TestSession> playLevel(int level) {
    auto session = makeSession();
    vt::World& world = session->world();
    world.service<vt::Settings>().set(keys::SelectedTask, level);
    world.service<vt::Settings>().set(keys::SelectedBus, 0);
    EXPECT_TRUE(loadScene(world, "GamePlayVortrel"));
    runSeconds(world, 1.0);
    return session;
}

// The vehicle's icon is kept out of markers but still counts in outside if it leaves the view.
struct MapView {
    int markers = 0, outside = 0;
    bool vehicleIcon = false;
};

// The map-layer sprites the map camera draws, and how many fall outside its square.
MapView mapView(vt::World& world, const vt::Camera& map) {
    MapView out;
    const vt::CameraView v = world.service<vt::RenderService>().view(map);
    const vt::Vec3 c = map.transform().position();
    // orthographicSize is half the view's height. With size 100 and an aspect of 1, a marker 120
    // to the side is outside.
    const float halfH = map.orthographicSize, halfW = halfH * map.aspect(1280, 720);
    for (const vt::SpriteDraw& s : v.sprites) {
        if (s.layer != vt::layers::MapMarker) continue;
        // The camera looks straight down, so x and z alone decide and height is ignored. The test
        // is on the sprite's position, not its extent, and the edge itself counts as inside.
        const bool in = std::fabs(s.position.x - c.x) <= halfW && std::fabs(s.position.z - c.z) <= halfH;
        out.outside += in ? 0 : 1;
        if (s.renderer->object().name() == "MapIcon") out.vehicleIcon = true;
        else ++out.markers;
    }
    return out;
}

class MapCamera : public ::testing::TestWithParam<int> {};

TEST_P(MapCamera, followsTheVehicleAndKeepsTheRoutesMarkerInItsCorner) {
    auto session = playLevel(GetParam());
    vt::World& world = session->world();
    vt::Object* player = world.findWithTag("Player");
    vt::Object* mapObject = world.findPath("/MapCamera");
    ASSERT_TRUE(player && mapObject);
    auto* follow = mapObject->getComponent<game::RadarCameraFollow>();
    ASSERT_NE(follow, nullptr);
    // Compares identity: the camera must follow the very object tagged as the player.
    EXPECT_EQ(follow->target.get(), player) << "the chosen vehicle handed itself over";
    const vt::Camera& map = *mapObject->getComponent<vt::Camera>();

    struct Spot {
        const char* name;
        vt::Vec3 offset;  // from the level's start
    };
    // Read once before any move, so both offsets count from the same point.
    const vt::Vec3 start = player->transform().position();
    auto* body = player->getComponent<vt::VehicleController>();
    ASSERT_NE(body, nullptr);
    // At the start the first checkpoint's own marker shows; far off, its edge marker stands in.
    for (const Spot s : {Spot{"atTheStart", {0, 0, 0}}, Spot{"farOff", {420, 0, 380}}}) {
        SCOPED_TRACE(s.name);
        player->transform().setPosition(start + s.offset);
        // Gives the camera and the markers a few frames to catch up with the jump.
        runSeconds(world, 0.1);
        // The vehicle's position is read again, since it may have moved during those frames.
        const vt::Vec3 p = player->transform().position(), m = map.transform().position();
        EXPECT_NEAR(m.x, p.x, 0.5f);
        EXPECT_NEAR(m.z, p.z, 0.5f);
        EXPECT_NEAR(map.transform().forward().y, -1, 1e-4f) << "straight down";
        const MapView view = mapView(world, map);
        EXPECT_TRUE(view.vehicleIcon);
        EXPECT_GE(view.markers, 1) << "the live checkpoint's marker or its edge marker";
        EXPECT_EQ(view.outside, 0);
    }
}

// The generated names, such as level13, show which level failed.
INSTANTIATE_TEST_SUITE_P(Levels, MapCamera, ::testing::Values(0, 2, 13),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

struct MirrorCase {
    int level;
    bool reflects;
};

class LevelMirror : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(LevelMirror, onlyTheWetLevelDrawsItsMirror) {
    const MirrorCase c = GetParam();
    // Made before the level is loaded, so problems logged during the load count too.
    LogWatch log;
    auto session = playLevel(c.level);
    vt::World& world = session->world();
    const vt::Camera* main = vt::Camera::main(world);
    ASSERT_NE(main, nullptr);
    auto* manager = main->object().getComponent<game::PlanerReflactionManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(bool(manager->m_reflactionPlane), c.reflects);
    bool listed = false;
    // The reflection camera has to be in the render service's list exactly when the level
    // reflects; a camera left listed on a dry level fails here.
    for (const auto& h : world.service<vt::RenderService>().textureCameras())
        listed = listed || h.get() == manager->m_ReflactionCamera.get();
    EXPECT_EQ(listed, c.reflects);
    int reflective = 0;
    // Walks every tree in the scene, so a reflective surface is found wherever it hangs and a dry
    // level must have none at all.
    for (vt::Object* root : world.roots())
        for (vt::MeshRenderer* r : allInTree<vt::MeshRenderer>(*root))
            if (r->drawMaterial().reflection == game::PlanerReflactionManager::kTexture) ++reflective;
    EXPECT_EQ(reflective > 0, c.reflects) << reflective << " reflective surfaces";
    // The plane and the reflection camera are dereferenced below, so this runs only where the
    // level is expected to have them.
    if (c.reflects) {
        const vt::Vec3 eye = main->transform().position();
        const vt::Vec3 mirror = manager->m_ReflactionCamera->transform().position();
        const float plane = manager->m_reflactionPlane->transform().position().y;
        // The mirror camera sits as far below the plane as the eye is above it: with the plane at
        // 2 and the eye at 5 it is at -1, and both sides give -3.
        EXPECT_NEAR(mirror.y - plane, plane - eye.y, 1e-3f);
    }
    EXPECT_TRUE(log.problems().empty()) << log.joined();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMirror,
                         ::testing::Values(MirrorCase{13, true}, MirrorCase{0, false}, MirrorCase{14, false}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace content::test
