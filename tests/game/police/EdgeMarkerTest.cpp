// Sound made visible: a chase car the camera does not see is marked at the screen's edge in its
// direction, and only then.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/police/EdgeMarker.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace game::test {
namespace {

// The members build on one another in the order they are declared: the world first, then the
// object made in it, then the camera added to that object.
struct View {
    vt::World world;
    vt::Object& eye = world.createObject("Eye");
    vt::Camera& camera = eye.addComponent<vt::Camera>();
    View() { camera.fieldOfView = 60; }
};

// The camera at the origin with a 60 degree view on a 1280 x 720 screen; markers keep a tenth
// of the screen from each edge.
TEST(EdgeMarker, theSpotIsHiddenInViewAndOnTheEdgeTowardsTheTargetOutOfIt) {
    // The edge and the position count only when a marker is expected; the hidden rows leave them
    // as fillers.
    struct Case {
        const char* name;
        float yaw;  // the camera turned about the vertical
        vt::Vec3 target;
        bool shown;
        ScreenEdge edge;
        float x, y;  // where, fractions of the screen
    };
    // At 20 ahead, half the view's height is 20 * tan(30°) = 11.5, so a target 11 up is in view
    // and one 13 up is not. Half the width is 11.5 * 16 / 9 = 20.5, which keeps 10 in and puts 40
    // out. Off screen, the spot runs from the centre towards the target until it meets the margin:
    // for (-40, 10) that is 512 pixels left and 128 up, and 0.5 + 128 / 720 = 0.678. A target
    // straight behind has no sideways direction, and the bottom edge is expected for it.
    const Case cases[] = {
        {"straight ahead", 0, {0, 0, 20}, false, {}, 0, 0},
        {"ahead, right of the middle", 0, {10, 0, 20}, false, {}, 0, 0},
        {"ahead, just under the top", 0, {0, 11, 20}, false, {}, 0, 0},
        {"ahead, just over the top", 0, {0, 13, 20}, true, ScreenEdge::Top, 0.5f, 0.9f},
        {"far to the right", 0, {40, 0, 20}, true, ScreenEdge::Right, 0.9f, 0.5f},
        {"far left and up", 0, {-40, 10, 20}, true, ScreenEdge::Left, 0.1f, 0.678f},
        {"beside, level with the camera", 0, {10, 0, 0}, true, ScreenEdge::Right, 0.9f, 0.5f},
        {"behind and below", 0, {0, -2, -20}, true, ScreenEdge::Bottom, 0.5f, 0.1f},
        {"straight behind on the axis", 0, {0, 0, -20}, true, ScreenEdge::Bottom, 0.5f, 0.1f},
        {"behind, off to the right", 0, {30, -2, -10}, true, ScreenEdge::Right, 0.9f, 0.4526f},
        {"turned round: ahead of it now", 180, {0, 0, -20}, false, {}, 0, 0},
        {"turned round: its right is our left", 180, {40, 0, -20}, true, ScreenEdge::Left, 0.1f, 0.5f},
        {"turned round: behind it now", 180, {0, -2, 20}, true, ScreenEdge::Bottom, 0.5f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View v;
        // A half turn makes -z the way ahead and swaps left and right, so these rows fail if the
        // spot is worked out from world axes instead of the camera's.
        v.eye.transform().setRotation(vt::Quat::euler(0, c.yaw, 0));
        const EdgeSpot s = edgeSpot(v.camera, c.target, 1280, 720, {0.1f, 0.1f});
        EXPECT_EQ(s.shown, c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(s.edge, c.edge);
        EXPECT_NEAR(s.at.x, c.x, 1e-3f);
        EXPECT_NEAR(s.at.y, c.y, 1e-3f);
    }
}

// A 150 x 60 marker on a 1280 x 720 canvas, 90 and 48 in from the edges: along its edge to the
// nearest clear place, and where its edge has none, a row further in.
TEST(EdgeMarker, aMarkerSlidesAlongItsEdgeToTheNearestPlaceClearOfTheHud) {
    const vt::Rect canvas{0, 0, 1280, 720};
    // Each rectangle is x, y, width, height with y counted upwards: the map fills 418 to 700 in
    // height, the steering 25 to 155.
    const vt::Rect map{10, 418, 285, 282}, arrows{25, 25, 280, 130}, speed{540, 62, 200, 104};
    const vt::Rect edgeFull{0, 0, 300, 720};
    struct Case {
        const char* name;
        vt::Vec2 centre;
        ScreenEdge edge;
        std::vector<vt::Rect> keepOut;
        vt::Vec2 onEdge, near;  // clearSpot, clearSpotNear
    };
    // The marker reaches 75 to each side of its centre and 30 above and below. Under the map it
    // stops at 388, where its top just touches 418, so touching counts as clear. Each expected
    // slide is a multiple of 8: 32 down, 16 up, 136 to the left. A row further in is the marker's
    // width plus 8, or 158; one row leaves its left side at 173, still inside the 300 wide block,
    // and two leave it at 331.
    const Case cases[] = {
        {"nothing in the way", {90, 300}, ScreenEdge::Left, {map, arrows}, {90, 300}, {90, 300}},
        {"under the map: down, clear of it", {90, 420}, ScreenEdge::Left, {map, arrows}, {90, 388}, {90, 388}},
        {"over the steering: up, clear of it", {90, 170}, ScreenEdge::Left, {map, arrows}, {90, 186}, {90, 186}},
        {"on the speedometer: along the bottom", {600, 48}, ScreenEdge::Bottom, {speed}, {464, 48}, {464, 48}},
        {"the edge full: two rows in", {90, 300}, ScreenEdge::Left, {edgeFull}, {90, 300}, {90 + 2 * 158, 300}},
        {"nowhere clear: where it was", {90, 300}, ScreenEdge::Left, {canvas}, {90, 300}, {90, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vt::Vec2 onEdge = clearSpot(c.centre, {150, 60}, c.edge, canvas, {90, 48}, c.keepOut);
        EXPECT_NEAR(onEdge.x, c.onEdge.x, 0.01f);
        EXPECT_NEAR(onEdge.y, c.onEdge.y, 0.01f);
        // The two calls take the same input and differ only for the full edge: the first hands the
        // centre back unchanged, the second moves inwards. With the whole canvas blocked, both
        // give the starting centre.
        const vt::Vec2 near = clearSpotNear(c.centre, {150, 60}, c.edge, canvas, {90, 48}, c.keepOut);
        EXPECT_NEAR(near.x, c.near.x, 0.01f);
        EXPECT_NEAR(near.y, c.near.y, 0.01f);
    }
}

struct MarkerRig {
    vt::World world;
    vt::Settings& settings = world.addService(std::make_unique<vt::Settings>(world));
    vt::Object& eye = world.createObject("Eye");
    vt::Object& police = world.createObject("PoliceCar1");
    vt::Object& canvas = world.createObject("EdgeMarkers");
    vt::Object& marker = world.createObject("Marker0", &canvas);
    vt::Object& arrow = world.createObject("Arrow", &marker);
    vt::Image* arrowImage = nullptr;

    // The preset is stored before the first step, so the marker component runs with it from the
    // start.
    explicit MarkerRig(int preset) {
        settings.set(keys::SoundVisible, preset);
        eye.setTag("MainCamera");
        eye.addComponent<vt::Camera>().fieldOfView = 60;
        canvas.addComponent<vt::Canvas>();
        canvas.addComponent<vt::RectTransform>().setStretched(0, 0, 0, 0);
        marker.addComponent<vt::RectTransform>().setPointAnchored({0.5f, 0.5f}, {0, 0}, {150, 60});
        arrow.addComponent<vt::RectTransform>();
        arrowImage = &arrow.addComponent<vt::Image>();
        // Starts on a real arrow name, so a test that expects left or up shows that the component
        // changed the sprite.
        arrowImage->sprite = "arrow down";
        auto& m = canvas.addComponent<EdgeMarker>();
        // Car, marker and arrow are each the first entry of their own list, and so belong
        // together.
        m.targets = {&police};
        m.markers = {&marker};
        m.arrows = {arrowImage};
        m.inset = {128, 72};  // a tenth of the 1280 x 720 canvas
    }
    // The marker follows the car only when the world steps, so each move is followed by one step
    // before anything is checked.
    void at(vt::Vec3 p) {
        police.transform().setPosition(p);
        world.step(0.02);
    }
};

// One rig goes through all the positions in turn, so each check also shows that the state left by
// the previous position is replaced.
TEST(EdgeMarker, theMarkerShowsWhileItsCarIsOutOfSightWithThePresetOnPointingAtIt) {
    MarkerRig r(1);
    r.at({0, 0, 20});
    EXPECT_FALSE(r.marker.activeSelf()) << "in view";
    r.at({-40, 0, 20});
    ASSERT_TRUE(r.marker.activeSelf());
    const auto* rt = r.marker.getComponent<vt::RectTransform>();
    // The place is written as anchors, in fractions of the canvas: the inset of 128 on a width of
    // 1280 gives 0.1. Equal minimum and maximum anchors pin the marker to a point, so it keeps its
    // size instead of stretching.
    EXPECT_NEAR(rt->anchorMin.x, 0.1f, 1e-3f);
    EXPECT_NEAR(rt->anchorMin.y, 0.5f, 1e-3f);
    EXPECT_EQ(rt->anchorMax, rt->anchorMin);
    EXPECT_EQ(r.arrowImage->sprite, "arrow left");
    r.at({0, 30, 20});
    EXPECT_EQ(r.arrowImage->sprite, "arrow up");
    // The arrow was up just before, so finding it down here is a fresh change and not the sprite
    // the rig began with.
    r.at({0, -1, -15});
    EXPECT_TRUE(r.marker.activeSelf());
    EXPECT_EQ(r.arrowImage->sprite, "arrow down") << "behind the camera";
    r.at({0, 0, 20});
    EXPECT_FALSE(r.marker.activeSelf()) << "back in view";
}

// Each case starts from a car behind the camera, a place that does show a marker when the preset
// is on, so what hides it is the cause under test and not the view.
TEST(EdgeMarker, noMarkerWithThePresetOffOrForACarSwitchedOffOrGone) {
    {
        MarkerRig off(0);
        off.at({0, 0, -20});
        EXPECT_FALSE(off.marker.activeSelf());
    }
    MarkerRig r(1);
    r.at({0, 0, -20});
    ASSERT_TRUE(r.marker.activeSelf());
    r.police.setActive(false);
    r.world.step(0.02);
    EXPECT_FALSE(r.marker.activeSelf()) << "switched off";
    // Switching the car on again must bring the marker back; without that, the check after the
    // destruction would pass on a marker that was already hidden.
    r.police.setActive(true);
    r.world.step(0.02);
    ASSERT_TRUE(r.marker.activeSelf());
    r.world.destroy(r.police);
    r.world.step(0.02);
    r.world.step(0.02);
    EXPECT_FALSE(r.marker.activeSelf()) << "destroyed";
}

}  // namespace
}  // namespace game::test
