/*
 * Reads one preset from the settings, answering off for whatever cannot be read as a plain 1.
 */
#include "game/services/Accessibility.hpp"

#include <cstdint>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game::accessibility {

bool isOn(const vt::World& world, Preset preset) {
    // PresetCount is itself a value of the enum, so it is refused before it can index past the key
    // array.
    if (preset < 0 || preset >= PresetCount) return false;
    const vt::Settings* settings = world.findService<vt::Settings>();
    if (!settings) return false;
    const keys::IntKey& key = presetKeys[preset];
    const std::int32_t v = settings->get(key);
    if (v != 0 && v != 1) {
        vt::Log::warning("stored \"" + std::string(key.name) + "\" is " + std::to_string(v) + ", not 0 or 1: read as off");
        return false;
    }
    return v == 1;
}

}  // namespace game::accessibility
