#include "game/cameras/PointerDrag.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiSystem.hpp"

namespace game::cameras {

namespace {
bool overUi(vt::World& world) {
    const vt::UiSystem* ui = world.findService<vt::UiSystem>();
    return ui && ui->pointerOverUi();
}
}  // namespace

void PointerDrag::track(vt::World& world) {
    const vt::Input& in = world.service<vt::Input>();
    // A press seen now decides the drag; a drag already under way when we first look is judged
    // by where the pointer is.
    if (in.pointerPressed() || (in.pointerHeld() && !held_)) startedOnUi_ = overUi(world);
    held_ = in.pointerHeld();
    if (!held_) startedOnUi_ = false;
}

bool PointerDrag::turnsCamera(vt::World& world) const { return held_ && !startedOnUi_ && !overUi(world); }

}  // namespace game::cameras
