/*
 * Shows the accessibility presets as ticks and flips them on request. The stored settings are the
 * only state: TogglePreset() writes the opposite of what a preset reads as, and showTicks() then
 * redraws from the store, so the panel holds no copy that could drift. Ticks are matched to
 * presets by position, so their order in the list must follow the Preset values.
 */
#include "game/menus/AccessibilitySetting.hpp"

#include <cstddef>
#include <string>

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void AccessibilitySetting::declare(vt::TypeDecl<AccessibilitySetting>& d) {
    VT_FIELD(d, Ticks);
    VT_METHOD(d, TogglePreset);
    VT_METHOD(d, Ok);
}
VT_DEFINE_TYPE(AccessibilitySetting)

void AccessibilitySetting::start() {
    // A wrong count only warns; the panel still works for the ticks that have a preset.
    if (Ticks.size() != accessibility::PresetCount)
        vt::Log::warning("AccessibilitySetting on " + object().path() + ": " + std::to_string(Ticks.size()) +
                         " ticks for " + std::to_string(accessibility::PresetCount) + " presets");
    showTicks();
}

void AccessibilitySetting::showTicks() {
    // Both bounds are needed: an extra tick has no preset, and a missing one must not be indexed.
    for (std::size_t i = 0; i < Ticks.size() && i < accessibility::PresetCount; ++i)
        setActive(Ticks[i], accessibility::isOn(world(), accessibility::Preset(i)));
}

void AccessibilitySetting::TogglePreset(int index) {
    // Checked before the index becomes a Preset and picks an entry of presetKeys.
    if (index < 0 || index >= accessibility::PresetCount) {
        vt::Log::error("AccessibilitySetting on " + object().path() + ": no preset " + std::to_string(index));
        return;
    }
    const auto preset = accessibility::Preset(index);
    // A damaged value reads as off, so the press turns it on.
    const bool on = !accessibility::isOn(world(), preset);
    // Must come before showTicks(), which reads the value back.
    world().service<vt::Settings>().set(accessibility::presetKeys[preset], on ? 1 : 0);
    showTicks();
}

void AccessibilitySetting::Ok() { object().setActive(false); }

}  // namespace game
