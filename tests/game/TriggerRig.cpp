/*
 * Builds kinematic, gravity-free bodies and trigger boxes in one world and steps it frame by
 * frame. Tests place a body with moveTo, which keeps stepping until physics has run, then let time
 * pass with frames.
 */
#include "TriggerRig.hpp"

namespace game::test {

TriggerRig::TriggerRig() : player(makeBody("Player", "Player")) {}

vt::Object& TriggerRig::makeBody(const std::string& name, const std::string& tag) {
    vt::Object& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(kParking);
    auto& body = o.addComponent<vt::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    o.addComponent<vt::BoxCollider>().setSize({2, 2, 2});
    return o;
}

vt::BoxCollider& TriggerRig::addTrigger(vt::Object& object, vt::Vec3 position, float size, bool moving) {
    object.transform().setPosition(position);
    if (moving) {
        auto& body = object.addComponent<vt::Rigidbody>();
        body.setUseGravity(false);
        body.setKinematic(true);
    }
    auto& box = object.addComponent<vt::BoxCollider>();
    box.size = {size, size, size};
    box.setTrigger(true);
    return box;
}

void TriggerRig::moveTo(vt::Object& body, vt::Vec3 at) {
    body.transform().setPosition(at);
    // A frame may run no physics step, so the count is compared rather than one frame assumed.
    // With fixed steps halted this would never return.
    const auto steps = world.time().fixedStepCount;
    while (world.time().fixedStepCount == steps) world.step(kFrame);
}

void TriggerRig::frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
}

}  // namespace game::test
