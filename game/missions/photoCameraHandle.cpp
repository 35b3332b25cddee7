/*
 * Aims and fires independently: start() schedules Captured and reads the reduced motion setting
 * once, and update() re-aims each frame unless that setting was on.
 */
#include "game/missions/photoCameraHandle.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void photoCameraHandle::declare(vt::TypeDecl<photoCameraHandle>& d) {
    VT_FIELD(d, playertrans);
    VT_FIELD(d, flash);
    VT_METHOD(d, Captured);
}
VT_DEFINE_TYPE(photoCameraHandle)

void photoCameraHandle::start() {
    invoke("Captured", kFlashDelay);
    // With reduced motion it aims once, as it comes on, and then holds still.
    steady_ = accessibility::isOn(world(), accessibility::ReducedMotion);
    // This is the steady camera's only aim, so playertrans must be filled in before start() runs.
    if (steady_ && playertrans) transform().lookAt(playertrans->transform().position());
}

void photoCameraHandle::update() {
    if (!steady_ && playertrans) transform().lookAt(playertrans->transform().position());
}

void photoCameraHandle::Captured() {
    if (flash) flash->setActive(true);
    vt::Log::info("captured");
}

}  // namespace game
