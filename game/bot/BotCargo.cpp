/*
 * Finds the nearest cargo target still to be reached and gets the bot past a stop's paused screen.
 * The target search keeps no state, while answerStop has to be called each frame, because one call
 * presses the key and the next releases it.
 */
#include "game/bot/BotCargo.hpp"

#include "game/missions/CheckPointController.hpp"
#include "game/missions/ObjectController.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"

namespace game {

vt::Object* BotCargo::target(const vt::World& world, vt::Vec3 at) const {
    vt::Object* best = nullptr;
    float bestDistance = 0;
    for (auto* t : world.findAll<ObjectController>()) {
        vt::Object& o = t->object();
        if (t->reached() || o.isDestroying() || !o.activeInHierarchy()) continue;
        const vt::Vec3 d = o.transform().position() - at;
        // Height is left out, so a target on a bridge overhead is as near as one on the ground.
        const float distance = vt::Vec3{d.x, 0, d.z}.length();
        if (!best || distance < bestDistance) {
            best = &o;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {
// The first button with a key on the stop's paused screen while it is up.
const vt::Button* stopButton(const vt::World& world) {
    for (auto* cp : world.findAll<CheckPointController>()) {
        const vt::Object* screen = cp->PausedScreen.get();
        if (!screen || !screen->activeInHierarchy()) continue;
        // Buttons without a key are passed over, since the bot answers by key alone.
        for (auto* b : screen->getComponentsInChildren<vt::Button>())
            if (!b->shortcut.empty() && b->isInteractable()) return b;
    }
    return nullptr;
}
}  // namespace

void BotCargo::answerStop(vt::World& world) {
    auto& input = world.service<vt::Input>();
    // The release comes before anything else, so the key goes up even if the screen has closed
    // meanwhile.
    if (!held_.empty()) {
        input.setKey(held_, false);
        held_.clear();
    }
    const vt::Button* button = stopButton(world);
    if (!button) {
        // With no screen up, the next one to appear can be answered.
        answered_ = false;
        return;
    }
    if (answered_) return;
    answered_ = true;
    // Keeps its own copy of the key name, as the button may be gone by the next frame.
    held_ = button->shortcut;
    input.setKey(held_, true);
}

}  // namespace game
