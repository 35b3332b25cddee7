// Levels 12 and 15 as written in the gameplay scene file: the walker, the farm vehicles and the
// on-foot controls; the breakable walls and the glass walls with their broken-pane templates.
#include <gtest/gtest.h>

#include "GamePlaySceneFile.hpp"
#include "game/missions/BreakGlass.hpp"
#include "game/missions/DudeWalk.hpp"
#include "game/missions/FarmerController.hpp"
#include "game/missions/FinishPoint.hpp"
#include "game/missions/GlassBreaker.hpp"
#include "game/missions/ShardFade.hpp"
#include "game/missions/destruction.hpp"
#include "game/play/LevelInfoRickShaw.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/CharacterMotor.hpp"
#include "platform/ui/Button.hpp"
#include "platform/vehicle/VehicleCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

// Compares the wiring of two levels in the loaded gameplay scene with what their play needs,
// without stepping the world. Both tests share the one scene that the fixture loads for the suite,
// so they look things up and change nothing. Each starts at a level's root, collects components
// from its tree and follows their handles to other objects. ASSERT guards a pointer or count that
// later lines depend on, while EXPECT lets the remaining checks still report.
TEST_F(GamePlaySceneFile, farmDaysWalkerCanGetIntoEachFarmVehicleWithTheKeyAndCannotWalkToTheBarnInTime) {
    vt::Object& lv = at("/Levels/Level12");
    auto farmers = allInTree<game::FarmerController>(lv);
    ASSERT_EQ(farmers.size(), 1u);
    game::FarmerController& f = *farmers[0];
    vt::Object& dude = f.object();
    EXPECT_EQ(f.Dude.get(), &dude) << "reach is measured from the walker itself";
    EXPECT_TRUE(dude.compareTag("Player"));
    EXPECT_NE(dude.getComponent<vt::CapsuleCollider>(), nullptr);
    ASSERT_NE(dude.getComponent<vt::Rigidbody>(), nullptr);
    EXPECT_TRUE(dude.getComponent<vt::Rigidbody>()->freezeRotation);
    EXPECT_NE(dude.getComponent<game::DudeWalk>(), nullptr);
    auto* legs = dude.getComponent<vt::CharacterMotor>();
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(f.minDistanceFromVehicle, 10.0f);
    EXPECT_EQ(f.Maincamera.get(), &at("/RCC_Camera"));
    EXPECT_NE(f.Maincamera->getComponent<vt::VehicleCamera>(), nullptr);
    EXPECT_EQ(f.DriveController.get(), &at("/RCC_Canves"));
    for (const auto* b : {&f.SelectButton, &f.DisSelectButton}) {
        ASSERT_TRUE(*b);
        EXPECT_FALSE((*b)->activeSelf());
        auto* button = (*b)->getComponent<vt::Button>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->shortcut, "E");
    }
    ASSERT_EQ(f.vehicles.size(), 3u);
    // The order here must match f.vehicles: entry i has to be a direct child of vehicle i, so
    // HarvestMan at 1 belongs to the second vehicle in the list.
    const vt::Object* men[] = {f.TractorTralliMan.get(), f.HarvestMan.get(), f.TractorMan.get()};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("vehicle " + std::to_string(i));
        vt::Object* v = f.vehicles[i].get();
        ASSERT_TRUE(v);
        EXPECT_FALSE(v->compareTag("Player"));
        auto* car = v->getComponent<vt::VehicleController>();
        ASSERT_NE(car, nullptr);
        EXPECT_FALSE(car->isPlayerControlled) << "a parked vehicle must not drive with the walk keys";
        EXPECT_NE(v->getComponent<game::GlassBreaker>(), nullptr);
        // Position counts as well as name: ExitPoint must be the first child, so another child
        // inserted ahead of it fails here.
        EXPECT_EQ(v->children().front()->name(), "ExitPoint");
        ASSERT_TRUE(men[i]);
        EXPECT_EQ(men[i]->parent(), v);
    }
    // On foot the whole way, the clock runs out first.
    auto finishes = allInTree<game::FinishPoint>(lv);
    ASSERT_EQ(finishes.size(), 1u);
    // The straight line is the shortest walk there can be, so if even that is longer than
    // walkSpeed times LevelTime, no path at that speed arrives in time. With a speed of 2 and a
    // limit of 60, say, the finish must be more than 120 away.
    const float walk = vt::distance(dude.transform().position(), finishes[0]->object().transform().position());
    EXPECT_GT(walk, legs->walkSpeed * float(lv.getComponent<game::LevelInfoRickShaw>()->LevelTime));
}

TEST_F(GamePlaySceneFile, smashStreetsWallsAndPanesAreReadyToBreak) {
    vt::Object& lv = at("/Levels/Level15");
    auto walls = allInTree<game::destruction>(lv);
    ASSERT_GE(walls.size(), 6u);
    for (auto* w : walls) {
        SCOPED_TRACE(w->object().path());
        EXPECT_EQ(w->Health, 1) << "the player's car breaks only walls at 1 health";
        ASSERT_FALSE(w->Chunks.empty());
        for (auto& c : w->Chunks) {
            ASSERT_TRUE(c);
            EXPECT_FALSE(c->activeSelf());
            EXPECT_EQ(c->parent(), &w->object()) << "the chunks go with the wall";
            EXPECT_NE(c->getComponent<vt::Rigidbody>(), nullptr);
            EXPECT_NE(c->getComponent<vt::Collider>(), nullptr);
        }
        EXPECT_FALSE(w->object().getComponent<vt::Collider>()->isTrigger);
        // The chunks are children and inherit the wall's scale; at a scale of one their own sizes
        // and offsets hold as written.
        EXPECT_EQ(w->object().transform().lossyScale(), vt::Vec3::one());
    }
    auto panes = allInTree<game::BreakGlass>(lv);
    ASSERT_GE(panes.size(), 8u);
    for (auto* p : panes) {
        SCOPED_TRACE(p->object().path());
        EXPECT_EQ(p->object().transform().lossyScale(), vt::Vec3::one()) << "shards are laid out in metres";
        ASSERT_NE(p->object().getComponent<vt::Collider>(), nullptr);
        EXPECT_FALSE(p->object().getComponent<vt::Collider>()->isTrigger) << "a glass breaker meets solid panes";
        EXPECT_GT(p->ShardsLifetime, 0.0f);
        ASSERT_GE(p->BrokenGlassGO.size(), 2u);
        // A template has two levels: ShardFade sits on its root and each direct child is a shard
        // with a Rigidbody of its own. A grouping node put between them fails here.
        for (auto& t : p->BrokenGlassGO) {
            ASSERT_TRUE(t);
            EXPECT_FALSE(t->activeSelf());
            EXPECT_NE(t->getComponent<game::ShardFade>(), nullptr);
            ASSERT_FALSE(t->children().empty());
            for (vt::Object* shard : t->children()) EXPECT_NE(shard->getComponent<vt::Rigidbody>(), nullptr);
        }
    }
    // Covers Vehicle0 to Vehicle10. A missing vehicle makes at() throw, which fails the test
    // before any null could be used.
    for (int v = 0; v < 11; ++v)
        EXPECT_NE(at("/Vehicles/Vehicle" + std::to_string(v)).getComponent<game::GlassBreaker>(), nullptr) << v;
}

}  // namespace
}  // namespace content::test
