// Cut-away cameras (speed gates, slow-motion stretches) fill the window; they must draw before
// the map camera, or the map goes blank for as long as the cut-away lasts.
#include <gtest/gtest.h>

#include <string>

#include "ContentSupport.hpp"
#include "GamePlaySceneFile.hpp"
#include "platform/render/Camera.hpp"

namespace content::test {
namespace {

using CutAwayCameras = GamePlaySceneFile;

TEST_F(CutAwayCameras, everyFullWindowCameraDrawsBeforeTheMapSoTheMapStaysOnTop) {
    const vt::Camera* map = at("/MapCamera").getComponent<vt::Camera>();
    ASSERT_NE(map, nullptr);
    int cutAways = 0;
    for (vt::Object* root : world().roots())
        for (vt::Camera* c : allInTree<vt::Camera>(*root)) {
            const std::string& name = c->object().name();
            if (name != "GateCamera" && name != "SlowMotionCamera") continue;
            EXPECT_EQ(c->viewport, vt::ViewportRect{}) << name;
            ++cutAways;
            EXPECT_LT(c->depth, map->depth) << c->object().name() << " under " << root->name();
            EXPECT_GT(c->depth, 0.0f) << c->object().name() << " must still cover the driving camera";
        }
    EXPECT_GT(cutAways, 0);
}

}  // namespace
}  // namespace content::test
