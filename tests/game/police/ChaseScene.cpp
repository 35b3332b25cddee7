/*
 * Registers the recorder's message handlers, gives the scene a controller object carrying that
 * recorder, and builds one-sided collisions, so police tests can count level ends.
 */
#include "ChaseScene.hpp"

#include "platform/core/TypeDecl.hpp"

namespace game::test {

void EndRecorder::declare(vt::TypeDecl<EndRecorder>& d) {
    VT_METHOD(d, GameOver);
    VT_METHOD(d, JeepGameCompleted);
    VT_METHOD(d, FailReason);
}
VT_DEFINE_TYPE(EndRecorder)

ChaseScene::ChaseScene()
    : gameplay(world.createObject("GamePlayController")), ends(gameplay.addComponent<EndRecorder>()) {}

vt::Collision ChaseScene::hitBy(vt::Object& other) {
    vt::Collision c;
    c.gameObject = &other;
    return c;
}

}  // namespace game::test
