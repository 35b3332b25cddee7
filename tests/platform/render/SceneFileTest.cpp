// Render components written in scene files: they load with their fields, and bad render content
// fails the load with a line naming the file, the object and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace {

// Finds data beside this source file, so an absolute source path makes the working directory
// irrelevant. lexically_normal folds ".." parts by text alone, without asking the disk.
std::string dataFile(const char* name) {
    std::filesystem::path here = __FILE__;
    // A compiler cache with a base folder names sources relative to the build folder.
    if (here.is_relative()) here = std::filesystem::path(VORTREL_BINARY_DIR) / here;
    return (here.parent_path() / "data" / name).lexically_normal().string();
}

// The constructor body runs after world is built and before the test, so the render types are
// registered by the time a file is loaded.
struct RenderSceneFiles : ::testing::Test {
    RenderSceneFiles() { vt::registerRenderTypes(); }
    vt::World world;
};

TEST_F(RenderSceneFiles, aSceneSetsUpCamerasRenderersAnimatorsParticlesAndItsLook) {
    vt::LogCapture log;
    vt::SceneLoadResult r = vt::SceneLoader::loadFile(world, dataFile("render_scene.json"));
    // gtest builds the streamed message only on failure; the check for an empty list guards
    // errors[0] should a load fail without a line.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

    vt::RenderSettings& rs = world.service<vt::RenderSettings>();
    EXPECT_EQ(rs.sky().name, "SkyBox2");
    EXPECT_TRUE(rs.fog.enabled);
    EXPECT_EQ(rs.fog.end, 200);
    ASSERT_NE(rs.sun().light, nullptr);
    EXPECT_EQ(rs.sun().intensity, 1.2f);

    vt::Camera* main = vt::Camera::main(world);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->fieldOfView, 65);
    EXPECT_FALSE(main->sees(vt::layers::MapMarker));
    vt::Camera* map = world.find("Map Camera")->getComponent<vt::Camera>();
    EXPECT_TRUE(map->orthographic);
    EXPECT_EQ(map->viewport, (vt::ViewportRect{0.75f, 0.7f, 0.25f, 0.3f}));

    auto list = world.service<vt::RenderService>().drawList();
    // ASSERT, not EXPECT, as the lines below index into the list and would read past its end.
    ASSERT_EQ(list.size(), 2u);
    ASSERT_EQ(list[0].camera, main);
    ASSERT_EQ(list[0].meshes.size(), 2u);  // road and gate
    EXPECT_EQ(list[0].meshes[0].material->name, "Road");
    EXPECT_EQ(list[0].meshes[0].mesh, vt::MeshKind::Plane);
    EXPECT_FALSE(list[0].meshes[0].castShadows);
    EXPECT_TRUE(list[0].sprites.empty());
    ASSERT_EQ(list[1].sprites.size(), 1u);
    EXPECT_EQ(list[1].sprites[0].renderer->sprite, "arrow");
    EXPECT_EQ(list[1].sprites[0].renderer->size, (vt::Vec2{3, 3}));

    // The gate's animator waits, disabled, until something switches it on.
    vt::Object& gate = *world.find("Gate");
    vt::Animator* anim = gate.getComponent<vt::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->enabled());
    // Set while the animator is off: ten steps leave the gate at height 0. Once enabled, 25 steps
    // of 0.02 make half a second, enough to reach state Up at 1.5 with the value set earlier.
    anim->setFloat("open", 1);
    for (int i = 0; i < 10; ++i) world.step(0.02);
    EXPECT_EQ(gate.transform().localPosition().y, 0.0f);
    anim->setEnabled(true);
    for (int i = 0; i < 25; ++i) world.step(0.02);
    EXPECT_EQ(anim->currentState(), "Up");
    EXPECT_NEAR(gate.transform().localPosition().y, 1.5f, 0.01f);

    vt::Object& sparks = *world.findPath("/Sparks");
    vt::ParticleSystem* ps = sparks.getComponent<vt::ParticleSystem>();
    EXPECT_EQ(ps->particleCount(), 0);
    // The count of 0 is taken before the object is switched on. Ten steps of 0.02 are 0.2 seconds,
    // so about 8 particles mean some 40 a second, with a tolerance of one.
    sparks.setActive(true);
    for (int i = 0; i < 10; ++i) world.step(0.02);
    EXPECT_NEAR(ps->particleCount(), 8, 1);
    EXPECT_EQ(ps->shape, vt::ParticleShape::Sphere);
    EXPECT_EQ(ps->material.name, "Spark");
}

// One error line has to carry four things: the file, the path of the object, the component with
// its field, and the unknown name. They are looked for one by one, so the wording between them may
// change.
TEST_F(RenderSceneFiles, anUnknownMaterialFailsTheLoadNamingFileObjectAndField) {
    vt::LogCapture log;
    vt::SceneLoadResult r = vt::SceneLoader::loadFile(world, dataFile("unknown_material.json"));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.errors.size(), 1u);
    const std::string& e = r.errors[0];
    EXPECT_NE(e.find("unknown_material.json"), std::string::npos) << e;
    EXPECT_NE(e.find("/Wall/Brick"), std::string::npos) << e;
    EXPECT_NE(e.find("MeshRenderer.material"), std::string::npos) << e;
    EXPECT_NE(e.find("unknown material \"Bricks\""), std::string::npos) << e;
    EXPECT_EQ(world.find("Wall"), nullptr) << "nothing of a broken file stays";
}

// The controller is checked while the scene loads, so a transition to a state it does not have
// fails here, under the field that holds it, and not later when the animator would take it.
TEST_F(RenderSceneFiles, aControllerWithATransitionToNowhereFailsTheLoad) {
    vt::LogCapture log;
    vt::SceneLoadResult r = vt::SceneLoader::loadFile(world, dataFile("bad_controller.json"));
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("Animator.controller"), std::string::npos) << r.errors[0];
    EXPECT_NE(r.errors[0].find("unknown state \"Open\""), std::string::npos) << r.errors[0];
}

}  // namespace
