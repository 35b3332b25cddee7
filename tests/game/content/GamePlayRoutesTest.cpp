// The checkpoint routes of the whole levels, as the gameplay scene file holds them.
#include <gtest/gtest.h>

#include "GamePlaySceneFile.hpp"
#include "game/missions/CheckPointCollider.hpp"
#include "game/missions/CheckPointCollider1.hpp"
#include "game/missions/CheckPointController.hpp"
#include "game/missions/CheckPointHander.hpp"
#include "game/missions/CheckPointStart.hpp"
#include "game/missions/MapPoint.hpp"
#include "game/missions/MidPoint.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "game/sound/TriggerToPlaySound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Layers.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Text.hpp"

namespace content::test {
namespace {

// Follows the checkpoint route of each level in kWholeLevels and checks that its links, geometry
// and markers agree. The first test walks the route as a chain: it sets out from the level's start
// position, takes each child of the route object as the end of one leg, and begins the next leg
// there. The second looks at what stands beside the route, such as the start line, the gates and
// the edge marker. No frame is stepped, so the values are those the scene has on loading.
TEST_F(GamePlaySceneFile, eachWholeLevelHasARouteOfSixOrMoreCheckpointsOverSixHundredMetres) {
    for (int i : kWholeLevels) {
        SCOPED_TRACE("level " + std::to_string(i));
        vt::Object& lv = at("/Levels/Level" + std::to_string(i));
        auto routes = allInTree<game::CheckPointHander>(lv);
        ASSERT_EQ(routes.size(), 1u);
        game::CheckPointHander& route = *routes[0];
        const auto& kids = route.object().children();
        ASSERT_GE(kids.size(), 6u);
        // The handler's list and the children of its object both record the route, so they must
        // agree in number here and entry by entry in the loop below.
        ASSERT_EQ(route.CheckPoints.size(), kids.size());
        EXPECT_TRUE(route.CheckPointTarget);
        EXPECT_TRUE(route.TargetText);

        vt::Vec3 from = lv.getComponent<game::LevelInfoRickShaw>()->RickShawPosition->transform().position();
        float length = 0;
        vt::Object* roads = child(lv, "Roads");
        for (std::size_t k = 0; k < kids.size(); ++k) {
            SCOPED_TRACE(kids[k]->name());
            EXPECT_EQ(route.CheckPoints[k].get(), kids[k]);
            auto* cp = kids[k]->getComponent<game::CheckPointController>();
            ASSERT_NE(cp, nullptr);
            const bool last = k + 1 == kids.size();
            // The checkpoints form a linked list in child order that ends in null. With six
            // children, child 0 points to child 1, and child 5 points to nothing and alone has
            // isFinal set.
            EXPECT_EQ(cp->NextCheckPoint.get(), last ? nullptr : kids[k + 1]);
            EXPECT_EQ(cp->isFinal, last);
            if (last) {
                EXPECT_EQ(cp->gameplay.get(), &at("/GamePlayController"));
            }
            EXPECT_EQ(cp->CPH.get(), &route);
            EXPECT_GT(cp->NextCPTime, 700.0f);  // each leg allows more than the hurry warning's 11.7 s
            auto* box = kids[k]->getComponent<vt::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger);
            EXPECT_EQ(kids[k]->getComponent<vt::Rigidbody>(), nullptr);
            EXPECT_NE(kids[k]->getComponent<vt::MeshRenderer>(), nullptr);
            ASSERT_TRUE(cp->Tick);
            EXPECT_EQ(cp->Tick->object().transform().parent(), kids[k]);
            EXPECT_TRUE(cp->Tick->playOnAwake());
            EXPECT_FALSE(cp->Tick->object().activeSelf());  // else it ticks as its checkpoint goes live
            auto markers = allInTree<game::MapPoint>(*kids[k]);
            ASSERT_EQ(markers.size(), 1u);
            EXPECT_EQ(markers[0]->object().layer(), vt::layers::MapMarker);
            EXPECT_NE(markers[0]->object().getComponent<vt::SpriteRenderer>(), nullptr);
            // The bot and most players drive straight at the live checkpoint: that line stays on
            // the road the whole way.
            const vt::Vec3 to = kids[k]->transform().position();
            // Forty steps give 41 points, both ends included. The spacing grows with the leg: 100
            // m is sampled every 2.5 m, 200 m every 5 m.
            const int samples = 40;
            for (int s = 0; s <= samples; ++s) {
                const float t = float(s) / samples;
                const vt::Vec3 p = from + (to - from) * t;
                // The height of the point has no effect: onRoad swaps it for each road box's own
                // height, so only x and z decide.
                if (!onRoad(*roads, p)) {
                    ADD_FAILURE() << "the line to " << kids[k]->name() << " leaves the road at (" << p.x
                                  << ", " << p.z << ")";
                    // One gap is enough to fail the leg; stopping at the first keeps a long gap
                    // from being reported once for every sample in it.
                    break;
                }
            }
            // Length is summed on the ground plane, so climbs add nothing towards the 600 m. A leg
            // from (0, 0) to (30, 40) adds 50.
            length += std::sqrt((to.x - from.x) * (to.x - from.x) + (to.z - from.z) * (to.z - from.z));
            from = to;
        }
        EXPECT_GE(length, 600.0f);
    }
}

TEST_F(GamePlaySceneFile, eachWholeLevelHasItsStartLineSpeedGateRespawnsAndEdgeMarker) {
    for (int i : kWholeLevels) {
        SCOPED_TRACE("level " + std::to_string(i));
        vt::Object& lv = at("/Levels/Level" + std::to_string(i));
        auto starts = allInTree<game::CheckPointStart>(lv);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_TRUE(starts[0]->object().activeSelf());
        ASSERT_TRUE(starts[0]->Particals);
        auto* cheer = starts[0]->object().getComponent<vt::AudioSource>();
        ASSERT_NE(cheer, nullptr);
        // The start line is active from the outset, so with playOnAwake set its sound would go off
        // as soon as the scene starts.
        EXPECT_FALSE(cheer->playOnAwake());

        auto gates = allInTree<game::CheckPointCollider>(lv);
        ASSERT_GE(gates.size(), 1u);
        for (auto* g : gates) {
            ASSERT_TRUE(g->SnapChatCamera);
            EXPECT_FALSE(g->SnapChatCamera->activeSelf());
            EXPECT_EQ(g->SnapChatCamera->transform().parent(), &g->object());
            ASSERT_NE(g->SnapChatCamera->getComponent<vt::Camera>(), nullptr);
            EXPECT_GT(g->SnapChatCamera->getComponent<vt::Camera>()->depth, 0.0f);
            EXPECT_TRUE(g->object().getComponent<vt::BoxCollider>()->isTrigger);
            EXPECT_NE(g->object().getComponent<vt::AudioSource>(), nullptr);
        }
        EXPECT_GE(allInTree<game::CheckPointCollider1>(lv).size(), 2u);

        auto edges = allInTree<game::MidPoint>(lv);
        ASSERT_EQ(edges.size(), 1u);
        EXPECT_FALSE(edges[0]->object().activeSelf());
        // Outside the route's tree the marker cannot be hidden by an inactive checkpoint above it,
        // and so one object can serve every MapPoint in the level.
        EXPECT_EQ(edges[0]->object().getComponentInParent<game::CheckPointHander>(), nullptr);
        for (auto* m : allInTree<game::MapPoint>(lv))
            EXPECT_EQ(m->MapPointMidPoint.get(), &edges[0]->object());

        const auto slow = allInTree<game::TriggerToPlaySound>(lv);
        // Level 2 alone must have these triggers; for the other whole levels their number is left
        // open.
        if (i == 2) {
            ASSERT_GE(slow.size(), 1u);
            for (auto* s : slow) {
                ASSERT_TRUE(s->SlowMotionCamera);
                EXPECT_FALSE(s->SlowMotionCamera->activeSelf());
                EXPECT_NE(s->SlowMotionCamera->getComponent<vt::Camera>(), nullptr);
            }
        }
    }
}

}  // namespace
}  // namespace content::test
