// Every vehicle carries the two extra body models that a level which changes bodies swaps in;
// they wait switched off, bring their own wheels, and stay inside the car's collider, since the
// physics does not change with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GamePlaySceneFile.hpp"
#include "game/missions/CarChanging.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace content::test {
namespace {

using BodyModels = GamePlaySceneFile;

bool inside(const vt::Object& o, const vt::Object& ancestor) {
    for (const vt::Object* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// How far the model's drawn parts reach past the collider's box, sideways, lengthways and up, in
// the car's frame; wheels are left out (they hang below the box).
float overhang(const vt::Object& car, const vt::Object& model, const vt::BoxCollider& hull,
               const vt::Handle<vt::Object> (&wheels)[4]) {
    const vt::Vec3 lo = hull.center - hull.size * 0.5f, hi = hull.center + hull.size * 0.5f;
    float worst = 0;
    for (auto* m : allInTree<vt::MeshRenderer>(model)) {
        if (std::any_of(std::begin(wheels), std::end(wheels), [&](const auto& w) { return w.get() == &m->object(); }))
            continue;
        const vt::Vec3 h = vt::meshHalfExtents(m->mesh);
        for (int i = 0; i < 8; ++i) {
            const vt::Vec3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
            const vt::Vec3 p = car.transform().inverseTransformPoint(m->transform().transformPoint(corner));
            worst = std::max({worst, lo.x - p.x, p.x - hi.x, lo.z - p.z, p.z - hi.z, p.y - hi.y});
        }
    }
    return worst;
}

TEST_F(BodyModels, everyVehicleWaitsWithTwoModelsThatFitItsColliderAndBringTheirOwnWheels) {
    vt::Object& root = at("/Vehicles");
    ASSERT_EQ(root.children().size(), 11u);
    for (vt::Object* v : root.children()) {
        SCOPED_TRACE(v->name());
        auto* changer = v->getComponent<game::CarChanging>();
        auto* vc = v->getComponent<vt::VehicleController>();
        auto* hull = v->getComponent<vt::BoxCollider>();
        ASSERT_TRUE(changer && vc && hull);
        EXPECT_EQ(changer->Count, 1);
        EXPECT_EQ(changer->MainParent.get(), vc);
        ASSERT_TRUE(changer->MainParentChasis && changer->ModelCar_1 && changer->ModelCar_2);
        EXPECT_TRUE(changer->MainParentChasis->activeSelf());
        const vt::Handle<vt::Object> starting[4] = {vc->frontLeftWheel, vc->frontRightWheel, vc->rearLeftWheel,
                                                   vc->rearRightWheel};
        EXPECT_LT(overhang(*v, *changer->MainParentChasis, *hull, starting), 0.3f);
        const vt::Handle<vt::Object> wheels[2][4] = {{changer->FL1, changer->FR1, changer->RL1, changer->RR1},
                                                     {changer->FL2, changer->FR2, changer->RL2, changer->RR2}};
        const vt::Object* models[2] = {changer->ModelCar_1.get(), changer->ModelCar_2.get()};
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(models[k]->name());
            EXPECT_EQ(models[k]->parent(), v);
            EXPECT_FALSE(models[k]->activeSelf()) << "shown before its marker";
            EXPECT_FALSE(allInTree<vt::MeshRenderer>(*models[k]).empty());
            for (const auto& w : wheels[k]) {
                ASSERT_TRUE(w);
                EXPECT_TRUE(inside(*w, *models[k])) << w->name() << " goes with its model";
                EXPECT_NE(w->getComponent<vt::MeshRenderer>(), nullptr);
            }
            EXPECT_LT(overhang(*v, *models[k], *hull, wheels[k]), 0.3f);
        }
    }
}

}  // namespace
}  // namespace content::test
