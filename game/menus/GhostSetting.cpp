/*
 * Flips a stored 0 or 1 and mirrors it on a tick; start and Toggle both read it through shown, so
 * both follow the same rule for odd values.
 */
#include "game/menus/GhostSetting.hpp"

#include <cstdint>
#include <string>

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void GhostSetting::declare(vt::TypeDecl<GhostSetting>& d) {
    VT_FIELD(d, Tick);
    VT_METHOD(d, Toggle);
}
VT_DEFINE_TYPE(GhostSetting)

bool GhostSetting::shown(const vt::World& world) {
    const vt::Settings* settings = world.findService<vt::Settings>();
    if (!settings) return true;
    const std::int32_t v = settings->get(keys::ShowGhost);
    if (v != 0 && v != 1) {
        vt::Log::warning("stored \"" + std::string(keys::ShowGhost.name) + "\" is " + std::to_string(v) +
                         ", not 0 or 1: read as on");
        return true;
    }
    return v == 1;
}

void GhostSetting::start() { setActive(Tick, shown(world())); }

void GhostSetting::Toggle() {
    // A damaged value reads as on, so the press turns it off.
    const bool on = !shown(world());
    // A stored 7, for example, reads as on, so on becomes false and 0 is written, which also
    // replaces the odd value.
    world().service<vt::Settings>().set(keys::ShowGhost, on ? 1 : 0);
    setActive(Tick, on);
}

}  // namespace game
