/*
 * Journals the update and destroy hooks and lets a test have a behaviour spawn a copy, switch
 * itself off or destroy objects from inside them.
 */
#include "Recorder.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::test {

void Recorder::update() {
    note("update");
    if (spawnOnUpdate) {
        Object* original = spawnOnUpdate.get();
        // Cleared before the copy is made, so the spawn happens once even though update runs
        // again.
        spawnOnUpdate = nullptr;
        world().instantiate(*original);
    }
    if (deactivateSelfInUpdate) object().setActive(false);
}

void Recorder::onDestroy() {
    note("onDestroy");
    if (destroysInOnDestroy == Doom::ownObject) world().destroy(object());
    if (destroysInOnDestroy == Doom::parentObject) world().destroy(*object().parent());
}

void Recorder::declare(TypeDecl<Recorder>& d) {
    VT_FIELD(d, label);
    VT_FIELD(d, spawnOnUpdate);
    VT_METHOD(d, Ping);
    VT_METHOD(d, PingInt);
}
VT_DEFINE_TYPE(Recorder)

void EarlyRecorder::declare(TypeDecl<EarlyRecorder>& d) {
    VT_FIELD(d, label);
    d.executionOrder(-100);
}
VT_DEFINE_TYPE(EarlyRecorder)

}  // namespace vt::test
