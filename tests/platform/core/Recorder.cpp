#include "Recorder.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt::test {

void Recorder::update() {
    note("update");
    if (spawnOnUpdate) {
        Object* original = spawnOnUpdate.get();
        spawnOnUpdate = nullptr;
        world().instantiate(*original);
    }
    if (deactivateSelfInUpdate) object().setActive(false);
}

void Recorder::declare(TypeDecl<Recorder>& d) {
    d.field("label", &Recorder::label);
    d.field("spawnOnUpdate", &Recorder::spawnOnUpdate);
    d.method("Ping", &Recorder::Ping);
    d.method("PingInt", &Recorder::PingInt);
}
VT_DEFINE_TYPE(Recorder)

void EarlyRecorder::declare(TypeDecl<EarlyRecorder>& d) {
    d.field("label", &EarlyRecorder::label);
    d.executionOrder(-100);
}
VT_DEFINE_TYPE(EarlyRecorder)

}  // namespace vt::test
