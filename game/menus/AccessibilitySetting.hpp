#pragma once
// The accessibility panel: one switch per preset (reduced motion, auto-accelerate, one-handed
// controls, colour-safe palette, larger HUD text, sound made visible, high contrast), each stored
// at once and shown by its tick.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class AccessibilitySetting : public vt::Behaviour {
    VT_TYPE(AccessibilitySetting)
public:
    // One tick per preset, in the presets' order; a shorter list leaves the rest unshown.
    std::vector<vt::Handle<vt::Object>> Ticks;

    void start() override;

    // Turns preset `index` (0 to PresetCount - 1) on or off.
    void TogglePreset(int index);
    void Ok();

private:
    void showTicks();
};

}  // namespace game
