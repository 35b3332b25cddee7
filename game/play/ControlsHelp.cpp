/*
 * Decides in start() whether the help shows, from a stored mark written as the panel opens.
 * Leaving before Hide runs therefore still counts as having seen it.
 */
#include "game/play/ControlsHelp.hpp"

#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void ControlsHelp::declare(vt::TypeDecl<ControlsHelp>& d) {
    VT_FIELD(d, panel, true);
    VT_FIELD(d, showFor);
    VT_METHOD(d, Hide);
}
VT_DEFINE_TYPE(ControlsHelp)

void ControlsHelp::start() {
    auto& settings = world().service<vt::Settings>();
    // Any nonzero value counts as seen, whichever code wrote it.
    const bool seen = settings.get(keys::firsttimeHelp) != 0;
    if (panel) panel->setActive(!seen);
    if (seen) return;
    // Seen once is enough; the camera button writes the same mark.
    settings.set(keys::firsttimeHelp, keys::kHelpSeen);
    invoke("Hide", showFor);
}

void ControlsHelp::Hide() {
    if (panel) panel->setActive(false);
}

}  // namespace game
