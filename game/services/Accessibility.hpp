#pragma once
// The accessibility presets, in the order the accessibility panel lists them, and how the
// behaviours that honour them read them. Each is a stored 0 / 1.
#include <array>

#include "game/services/StoredKeys.hpp"

namespace vt {
class World;
}

namespace game::accessibility {

enum Preset { ReducedMotion, AutoAccelerate, OneHanded, ColourSafe, LargeText, SoundVisible, HighContrast, PresetCount };

inline constexpr std::array<keys::IntKey, PresetCount> presetKeys{
    keys::ReducedMotion, keys::AutoAccelerate, keys::OneHandedControls, keys::ColourSafePalette, keys::LargeHudText,
    keys::SoundVisible, keys::HighContrast};

// Off without a settings store. A stored value other than 0 or 1 reads as off, with a log line.
bool isOn(const vt::World& world, Preset preset);

}  // namespace game::accessibility
