/*
 * On a player's first start, fills the help lines from the current key bindings, shows the panel
 * and sets a timer to hide it; on later starts it only hides the panel. The stored mark is set as
 * the help opens, not as it closes, so leaving early still counts as seen.
 */
#include "game/play/ControlsHelp.hpp"

#include "game/services/Controls.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/input/KeyBindings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void ControlsHelp::declare(vt::TypeDecl<ControlsHelp>& d) {
    VT_FIELD(d, panel, true);
    VT_FIELD(d, showFor);
    VT_FIELD(d, lines);
    VT_METHOD(d, Hide);
}
VT_DEFINE_TYPE(ControlsHelp)

void ControlsHelp::start() {
    auto& settings = world().service<vt::Settings>();
    const bool seen = settings.get(keys::firsttimeHelp) != 0;
    if (panel) panel->setActive(!seen);
    if (seen) return;
    const std::vector<std::string> text = linesFor(controls::bindingsOf(world()));
    // Stops at the shorter list, so a scene with fewer text slots just drops the last lines.
    for (std::size_t i = 0; i < lines.size() && i < text.size(); ++i)
        if (vt::Text* t = lines[i].get()) t->setText(text[i]);
    // Seen once is enough; the camera button writes the same mark.
    settings.set(keys::firsttimeHelp, keys::kHelpSeen);
    // The text names the method registered in declare: rename both together.
    invoke("Hide", showFor);
}

// The order matters: entry 0 goes to the first slot of `lines`, entry 1 to the second.
std::vector<std::string> ControlsHelp::linesFor(const vt::KeyBindings& b) {
    using namespace controls;
    return {"GAS  " + keyFor(b, Throttle) + "   |   BRAKE  " + keyFor(b, Brake) + "   |   STEER  " +
                keyFor(b, SteerLeft) + " / " + keyFor(b, SteerRight),
            "NITRO  " + keyFor(b, Nitro) + "   |   HANDBRAKE  " + keyFor(b, Handbrake),
            "CAMERA  " + keyFor(b, Camera) + "   |   PAUSE  " + keyFor(b, Pause) + "   |   on touch: the buttons on screen"};
}

void ControlsHelp::Hide() {
    if (panel) panel->setActive(false);
}

}  // namespace game
