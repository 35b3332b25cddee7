/*
 * Flash starts a countdown and shows the frame; update runs it down in unscaled time and hides the
 * frame once it ends.
 */
#include "game/services/SoundCueFlash.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void SoundCueFlash::declare(vt::TypeDecl<SoundCueFlash>& d) {
    VT_FIELD(d, Frame);
    VT_FIELD(d, flashSeconds);
    VT_METHOD(d, Flash);
}
VT_DEFINE_TYPE(SoundCueFlash)

void SoundCueFlash::start() {
    // A flash begun before start keeps its frame.
    if (Frame && !flashing()) Frame->setActive(false);
}

void SoundCueFlash::update() {
    if (!flashing()) return;
    left_ -= world().time().unscaledDelta;
    // Reached only while flashing, so the frame is hidden once, on the update that crosses zero.
    if (!flashing() && Frame) Frame->setActive(false);
}

void SoundCueFlash::Flash() {
    if (!accessibility::isOn(world(), accessibility::SoundVisible)) return;
    left_ = flashSeconds > 0 ? flashSeconds : 0.25f;
    if (Frame) Frame->setActive(true);
}

void SoundCueFlash::cue(vt::World& world) {
    if (auto* flash = world.findFirst<SoundCueFlash>()) flash->Flash();
}

}  // namespace game
