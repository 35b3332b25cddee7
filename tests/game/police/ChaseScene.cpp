/*
 * Builds the small world the chase tests share and moves bodies through it by hand. Tests add
 * trigger boxes with addTrigger, bring bodies in with moveTo, then read the ends that the recorder
 * counted. A body stays where it is put, because it is kinematic and has no gravity, so a test
 * meets only the contacts it arranges.
 */
#include "ChaseScene.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace game::test {

void EndRecorder::declare(vt::TypeDecl<EndRecorder>& d) {
    VT_METHOD(d, GameOver);
    VT_METHOD(d, JeepGameCompleted);
    VT_METHOD(d, FailReason);
}
VT_DEFINE_TYPE(EndRecorder)

namespace {
// 500 m down -z, well clear of the triggers the tests place between z = 0 and z = 60.
const vt::Vec3 kParking{0, 0, -500};
}

ChaseScene::ChaseScene()
    : gameplay(world.createObject("GamePlayController")),
      ends(gameplay.addComponent<EndRecorder>()),
      player(makeBody("Player", "Player")) {}

vt::Object& ChaseScene::makeBody(const std::string& name, const std::string& tag) {
    vt::Object& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(kParking);
    auto& body = o.addComponent<vt::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    o.addComponent<vt::BoxCollider>().setSize({2, 2, 2});
    return o;
}

void ChaseScene::addTrigger(vt::Object& object, vt::Vec3 position, float size, bool moving) {
    object.transform().setPosition(position);
    if (moving) {
        auto& body = object.addComponent<vt::Rigidbody>();
        body.setUseGravity(false);
        body.setKinematic(true);
    }
    auto& box = object.addComponent<vt::BoxCollider>();
    box.size = {size, size, size};
    box.setTrigger(true);
}

void ChaseScene::moveTo(vt::Object& body, vt::Vec3 at) {
    body.transform().setPosition(at);
    // Read after the body is placed, so the physics step that ends the loop has seen the new
    // position. A frame need not contain a fixed step, hence a loop and not a single step.
    const auto steps = world.time().fixedStepCount;
    while (world.time().fixedStepCount == steps) world.step(kFrame);
}

vt::Collision ChaseScene::hitBy(vt::Object& other) {
    vt::Collision c;
    c.gameObject = &other;
    return c;
}

void ChaseScene::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

}  // namespace game::test
