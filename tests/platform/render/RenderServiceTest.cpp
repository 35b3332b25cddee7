// The render phase: cameras by depth with their after-render hooks, and the draw list's filters.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MaterialLibrary.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace vt::test {

// A function-local static, so one journal serves all probes and outlives each fixture's world;
// lines a test leaves behind stay until the journal is cleared.
std::vector<std::string>& afterRenders() {
    static std::vector<std::string> lines;
    return lines;
}

// Notes each after-render hook it gets, as a mirror camera's behaviour would use it.
class AfterRenderProbe : public Behaviour {
    VT_TYPE(AfterRenderProbe)
public:
    std::string label;
    Handle<Object> switchOff;  // deactivated from the hook
    // Writes its label before it switches anything off, so the camera that does the switching
    // still shows in the journal. An empty handle switches nothing.
    void onAfterRender() override {
        afterRenders().push_back(label);
        if (switchOff) switchOff->setActive(false);
    }
};

void AfterRenderProbe::declare(TypeDecl<AfterRenderProbe>& d) { VT_FIELD(d, label); }
VT_DEFINE_TYPE(AfterRenderProbe)

}  // namespace vt::test

using vt::Camera;
using vt::MeshRenderer;
using vt::RenderService;
using vt::test::AfterRenderProbe;
using vt::test::afterRenders;

namespace {

struct RenderFixture : ::testing::Test {
    vt::World world;
    // Members are built in declaration order, so world has to stay above this line.
    RenderService& render = world.service<RenderService>();
    RenderFixture() { afterRenders().clear(); }

    // Uses the object's name as the probe's label, so the journal reads as a list of camera names
    // in render order.
    Camera& camera(const std::string& name, float depth) {
        vt::Object& o = world.createObject(name);
        Camera& c = o.addComponent<Camera>();
        c.depth = depth;
        o.addComponent<AfterRenderProbe>().label = name;
        return c;
    }
    // A null parent gives a root object. The layer is set on the object, not on the renderer.
    MeshRenderer& mesh(const std::string& name, int layer = 0, vt::Object* parent = nullptr) {
        vt::Object& o = world.createObject(name, parent);
        o.setLayer(layer);
        return o.addComponent<MeshRenderer>();
    }
    // Merges the mesh, sprite and particle draws and sorts the names, so a comparison says what is
    // drawn but not in which order. It follows each draw's renderer or system pointer, so it
    // cannot take a view with placed loose meshes, whose renderer is null.
    static std::vector<std::string> names(const vt::CameraView& v) {
        std::vector<std::string> out;
        for (const vt::MeshDraw& m : v.meshes) out.push_back(m.renderer->name());
        for (const vt::SpriteDraw& s : v.sprites) out.push_back(s.renderer->name());
        for (const vt::ParticleDraw& p : v.particles) out.push_back(p.system->name());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<std::string> take() {
        // auto drops the reference and copies the lines, so the clear below leaves the returned
        // ones intact.
        auto lines = afterRenders();
        afterRenders().clear();
        return lines;
    }
};

using Lines = std::vector<std::string>;

// The cameras are created in another order than their depths, so creation order could not pass. In
// the first frame -1, 0, 5 gives Main, Photo, Map; in the second -5, 0, 1, 5, 10 gives Off, Photo,
// Hidden, Map, Main.
TEST_F(RenderFixture, everyFrameRendersEnabledCamerasByDepthAndCallsTheirAfterRenderHooks) {
    camera("Map", 5);
    Camera& main = camera("Main", -1);
    camera("Photo", 0);
    Camera& off = camera("Off", -5);
    off.setEnabled(false);
    vt::Object& hidden = camera("Hidden", 1).object();
    hidden.setActive(false);

    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"Main", "Photo", "Map"}));
    ASSERT_EQ(render.frameCameras().size(), 3u);
    EXPECT_EQ(render.frameCameras()[0].get(), &main);

    off.setEnabled(true);
    hidden.setActive(true);
    main.depth = 10;
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"Off", "Photo", "Hidden", "Map", "Main"}));
    EXPECT_EQ(render.framesRendered(), 2);
}

// First has the lower depth, so its hook runs while Second is still to come in the same frame;
// switching Second's object off there keeps its label out of the journal.
TEST_F(RenderFixture, aHookThatSwitchesOffALaterCameraSkipsItThisFrame) {
    Camera& first = camera("First", 0);
    Camera& second = camera("Second", 1);
    first.object().getComponent<AfterRenderProbe>()->switchOff = &second.object();
    world.step(0.02);
    EXPECT_EQ(take(), (Lines{"First"}));
    // Second stays inactive after First is gone, so no camera is left to render and the list of
    // cameras is empty too.
    world.destroy(first.object());
    world.step(0.02);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(render.cameras().empty());
}

// Road lies on Ground, which both masks hold, so it shows in both views. House on Default shows
// only to Main, and Marker only to Map.
TEST_F(RenderFixture, theCullingMaskLetsOnlyTheMapCameraSeeMapMarkers) {
    Camera& main = camera("Main", 0);
    main.cullingMask = vt::LayerMask::everything().without(vt::layers::MapMarker);
    Camera& map = camera("Map", 1);
    map.cullingMask = vt::LayerMask::of({vt::layers::MapMarker, vt::layers::Ground});
    mesh("Road", vt::layers::Ground);
    mesh("House", vt::layers::Default);
    vt::Object& marker = world.createObject("Marker");
    marker.setLayer(vt::layers::MapMarker);
    marker.addComponent<vt::SpriteRenderer>();

    const auto list = render.drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].camera, &main);
    EXPECT_EQ(names(list[0]), (Lines{"House", "Road"}));
    EXPECT_EQ(list[1].camera, &map);
    EXPECT_EQ(names(list[1]), (Lines{"Marker", "Road"}));

    marker.setLayer(vt::layers::Default);  // a layer change applies to the next list
    EXPECT_EQ(names(render.view(main)), (Lines{"House", "Marker", "Road"}));
    EXPECT_EQ(names(render.view(map)), (Lines{"Road"}));
}

// Renderers are held back by different causes: their own enabled flag, an inactive parent, a
// pending destroy or, for particles, having none to draw. The second half turns the switches round
// and expects the names to follow.
TEST_F(RenderFixture, onlyActiveAndEnabledRenderersAreDrawn) {
    Camera& cam = camera("Cam", 0);
    MeshRenderer& shown = mesh("Shown");
    MeshRenderer& disabled = mesh("Disabled");
    disabled.setEnabled(false);
    vt::Object& group = world.createObject("Group");
    mesh("InGroup", 0, &group);
    group.setActive(false);
    MeshRenderer& doomed = mesh("Doomed");
    vt::Object& spriteObj = world.createObject("Sprite");
    spriteObj.addComponent<vt::SpriteRenderer>().setEnabled(false);
    vt::Object& smoke = world.createObject("Smoke");
    // emit puts particles in at once, so Smoke is drawn before a step has run.
    smoke.addComponent<vt::ParticleSystem>().emit(3);
    vt::Object& empty = world.createObject("NoParticles");
    empty.addComponent<vt::ParticleSystem>();
    world.destroy(doomed);  // marked now, gone at the end of the frame

    EXPECT_EQ(names(render.view(cam)), (Lines{"Shown", "Smoke"}));

    disabled.setEnabled(true);
    group.setActive(true);
    spriteObj.getComponent<vt::SpriteRenderer>()->setEnabled(true);
    shown.object().setActive(false);
    world.step(0.02);
    EXPECT_EQ(names(render.view(cam)), (Lines{"Disabled", "InGroup", "Smoke", "Sprite"}));
    shown.object().setActive(true);
    world.destroy(group);
    world.step(0.02);
    EXPECT_EQ(names(render.view(cam)), (Lines{"Disabled", "Shown", "Smoke", "Sprite"}));
}

// The wheel's local x of 1 is scaled by the car's 2 and then moved by its 10, which gives 12; its
// own scale was left alone, so the world scale is the car's 2.
TEST_F(RenderFixture, drawsCarryWorldPoseAndTheCurrentMaterial) {
    Camera& cam = camera("Cam", 0);
    vt::Object& car = world.createObject("Car");
    car.transform().setPosition({10, 0, 0});
    car.transform().setLocalScale({2, 2, 2});
    MeshRenderer& wheel = mesh("Wheel", 0, &car);
    wheel.transform().setLocalPosition({1, 0, 0});
    wheel.mesh = vt::MeshKind::Cylinder;
    wheel.castShadows = false;
    ASSERT_TRUE(wheel.setMaterial("Tyre"));

    // Kept in a variable because d refers into its mesh list.
    auto v = render.view(cam);
    ASSERT_EQ(v.meshes.size(), 1u);
    const vt::MeshDraw& d = v.meshes[0];
    EXPECT_EQ(d.mesh, vt::MeshKind::Cylinder);
    EXPECT_EQ(d.material->name, "Tyre");
    EXPECT_EQ(d.position, (vt::Vec3{12, 0, 0}));
    EXPECT_EQ(d.scale, (vt::Vec3{2, 2, 2}));
    EXPECT_FALSE(d.castShadows);

    wheel.setMaterial("Chrome");
    EXPECT_EQ(render.view(cam).meshes[0].material->name, "Chrome");
}

// drawList leaves a disabled camera out, while view takes the camera it is given, enabled or not.
TEST_F(RenderFixture, aCameraKeptOffCanStillBeViewedForAMirrorTexture) {
    Camera& mirror = camera("Mirror", 0);
    mirror.setEnabled(false);
    mesh("Road");
    EXPECT_TRUE(render.drawList().empty());
    EXPECT_EQ(names(render.view(mirror)), (Lines{"Road"}));
    world.step(0.02);
    EXPECT_TRUE(take().empty()) << "a disabled camera does not render, so its hooks do not run";
}

TEST_F(RenderFixture, instantiatedRenderersKeepTheirSettingsAndAreDrawn) {
    Camera& cam = camera("Cam", 0);
    MeshRenderer& coin = mesh("Coin");
    coin.mesh = vt::MeshKind::Cylinder;
    coin.setMaterial("Coin");
    coin.receiveShadows = false;
    vt::Object& copy = world.instantiate(coin.object());
    copy.setName("Copy");
    auto* r = copy.getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, vt::MeshKind::Cylinder);
    EXPECT_EQ(r->material.name, "Coin");
    EXPECT_FALSE(r->receiveShadows);
    EXPECT_EQ(names(render.view(cam)), (Lines{"Coin", "Copy"}));
}

}  // namespace

namespace {

// Walks loose meshes through their calls: set hands them over undrawn, place gives the pose and
// shows them, hide takes them off the view and clear ends them. One root pose applies to the whole
// set, on top of each mesh's own position.
TEST_F(RenderFixture, looseMeshesShowOnlyOncePlacedAtTheirRootsPoseInTheViewsThatSeeTheirLayer) {
    Camera& main = camera("Main", 0);
    main.cullingMask = vt::LayerMask::everything().without(vt::layers::MapMarker);
    mesh("Road", vt::layers::Ground);
    const std::size_t roots = world.roots().size();
    vt::LooseMesh body;
    body.position = {0, 0, 2};
    body.material.transparent = true;
    body.material.color.a = 0.4f;
    vt::LooseMesh marker;
    marker.layer = vt::layers::MapMarker;
    render.setLooseMeshes({body, marker});
    EXPECT_EQ(render.view(main).meshes.size(), 1u) << "not drawn before it is placed";

    const vt::Quat quarter = vt::Quat::angleAxis(90, {0, 1, 0});
    render.placeLooseMeshes({10, 0, 0}, quarter);
    const auto meshes = render.view(main).meshes;
    ASSERT_EQ(meshes.size(), 2u) << "the marker's layer is not the main camera's";
    // The loose mesh comes after Road, which has a renderer, so back() is body: the root at x 10
    // plus the turned offset of 2 gives 12.
    const vt::MeshDraw& d = meshes.back();
    EXPECT_EQ(d.renderer, nullptr);
    EXPECT_NEAR(d.position.x, 12, 1e-4);  // (0, 0, 2) turned a quarter about y is (2, 0, 0)
    EXPECT_NEAR(d.position.z, 0, 1e-4);
    EXPECT_FLOAT_EQ(d.material->alpha(), 0.4f);
    EXPECT_FALSE(d.castShadows);
    // No object stands behind it: nothing to collide with, trigger, pick or hash.
    EXPECT_EQ(world.roots().size(), roots);

    render.hideLooseMeshes();
    EXPECT_EQ(render.view(main).meshes.size(), 1u);
    // Placed again after the hide, so that clear has to take the meshes out of the view by itself.
    render.placeLooseMeshes({}, {});
    render.clearLooseMeshes();
    EXPECT_EQ(render.view(main).meshes.size(), 1u);
}

}  // namespace
