#pragma once
// High contrast: with the preset on, as the level starts, every canvas of the scene is redrawn to
// read at a glance on any ground: plates opaque black, texts and symbols white (yellow where
// they were coloured, so what stood out still does), and a yellow outline round every control.
// A control that is a bare symbol (the steering wheel) gets a plate of its own under it.
//
// What is not a plate keeps its look: pictures stretched across the screen (rain, frost, the
// wiper, a camera's flash, a panel's dimmed backdrop), gauges, and plain shapes with nothing on
// them (frame lines, a flag, the crowd's fans).
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Object;
}

namespace game {

class HudContrast : public vt::Behaviour {
    VT_TYPE(HudContrast)
public:
    // Objects left as they are, with everything in them.
    std::vector<vt::Handle<vt::Object>> leave;
    // Screen effects (the rain, the frost, the wiper) moved to the back of `underneath`, the
    // canvas drawn first: the weather stays on the windscreen and never over a control.
    std::vector<vt::Handle<vt::Object>> effects;
    vt::Handle<vt::Object> underneath;
    float outlineWidth = 4;  // canvas units

    static constexpr vt::Color kPlate{0, 0, 0, 1};
    static constexpr vt::Color kWhite{1, 1, 1, 1};
    static constexpr vt::Color kYellow{1, 0.882f, 0.302f, 1};

    void start() override;

    // Moves the effects and redraws every canvas of the scene. Returns how many images and texts
    // changed.
    int apply();

    // White for a pale or grey colour, yellow for one with a hue; the alpha of what was drawn
    // becomes opaque, of what was hidden stays 0.
    static vt::Color readable(vt::Color was);

private:
    int redraw(vt::Object& o);
    bool platedSymbol(vt::Object& control, bool& round);
    void outline(vt::Object& control, bool round);
};

}  // namespace game
