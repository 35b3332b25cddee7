/*
 * Builds trigger boxes and kinematic bodies in one world and moves the bodies between them by
 * hand. A move only sets a position; frames then run until the fixed step count changes, so
 * physics has seen the new place before the call returns. Without a body argument the player is
 * moved.
 */
#include "MissionScene.hpp"

namespace game::test {

namespace {
const vt::Vec3 kParking{0, 0, -500};
}

// makeBody needs world, which is declared before player and therefore already constructed.
MissionScene::MissionScene() : player(makeBody("Player", "Player")) {}

vt::BoxCollider& MissionScene::addTrigger(vt::Object& object, vt::Vec3 position) {
    object.transform().setPosition(position);
    auto& box = object.addComponent<vt::BoxCollider>();
    box.size = {4, 4, 4};
    box.setTrigger(true);
    return box;
}

vt::Object& MissionScene::makeBody(const std::string& name, const std::string& tag) {
    vt::Object& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(kParking);
    auto& body = o.addComponent<vt::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    o.addComponent<vt::BoxCollider>().setSize({2, 2, 2});
    return o;
}

void MissionScene::driveInto(vt::Object& target, vt::Object* body) {
    vt::Object& b = body ? *body : player;
    b.transform().setPosition(target.transform().position());
    // A single frame may contain no physics step, so the step counter decides when to stop.
    const auto steps = world.time().fixedStepCount;
    while (world.time().fixedStepCount == steps) world.step(kFrame);
}

void MissionScene::driveAway(vt::Object* body) {
    vt::Object& b = body ? *body : player;
    b.transform().setPosition(kParking);
    const auto steps = world.time().fixedStepCount;
    while (world.time().fixedStepCount == steps) world.step(kFrame);
}

void MissionScene::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

}  // namespace game::test
