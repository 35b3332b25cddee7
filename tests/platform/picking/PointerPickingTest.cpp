// Pointer picking through a camera: a press that no UI element takes reaches the collider under it.
#include <gtest/gtest.h>

#include "../physics/PhysicsFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/picking/PointerPicking.hpp"
#include "platform/render/Camera.hpp"

using namespace vt;
using namespace vt::test;

namespace {

// Seen from a camera on the -z side, the zone trigger stands before the wall and covers its lower
// half, up to y 2 of the wall's 4.
struct Picking : ::testing::Test {
    World w;
    PointerPicking& picking = w.service<PointerPicking>();
    Picking() {
        Object& g = w.createObject("Ground");
        g.addComponent<PlaneCollider>();
        makeBox(w, "Wall", {0, 2, 5}, BodyKind::Static, false, {4, 4, 1});
        makeBox(w, "Zone", {0, 1, 2}, BodyKind::Static, true, {4, 2, 1});
    }
};

}  // namespace

TEST_F(Picking, aPointerPressOnAColliderGivesItsBehavioursThePressedHook) {
    Object& camObj = w.createObject("Cam");
    // Camera::main picks a camera by this tag.
    camObj.setTag("MainCamera");
    camObj.transform().setPosition({0, 1, -10});
    camObj.addComponent<Camera>();
    Object& wall = *w.find("Wall");
    auto& log = wall.addComponent<HookLog>();
    Input& in = w.service<Input>();
    in.setScreenSize(800, 600);
    // The centre of the 800 by 600 screen looks straight ahead at y 1, which is within the zone's
    // height of 0 to 2.
    in.setPointer({400, 300}, true);
    w.step(0.02);
    EXPECT_EQ(log.pressed, 0) << "the zone trigger in front takes the press";
    auto& zoneLog = w.find("Zone")->addComponent<HookLog>();
    // The pointer must be seen up for a step, so that the next setPointer counts as a new press.
    // The zone's log was added after the first press and starts from zero.
    in.setPointer({400, 300}, false);
    w.step(0.02);
    in.setPointer({400, 300}, true);
    w.step(0.02);
    EXPECT_EQ(zoneLog.pressed, 1);
    // Straight at the wall, past the zone's edge.
    Collider* picked = picking.pick(*camObj.getComponent<Camera>(), {400, 362});
    // 62 pixels above the centre tilt the ray enough to clear the zone's top at y 2, yet it still
    // meets the wall below its top at y 4.
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->object().name(), "Wall");
    EXPECT_EQ(log.pressed, 1);
}
