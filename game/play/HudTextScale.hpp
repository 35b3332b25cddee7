#pragma once
// Larger HUD text: with the preset on, the level starts with every listed text `textScale` times
// its size, and the plates that hold them in the larger places the scene lists, so that nothing
// spills out of its plate or over another.
#include <vector>

#include "game/play/RectPreset.hpp"
#include "platform/core/Behaviour.hpp"

namespace vt {
class Text;
}

namespace game {

class HudTextScale : public vt::Behaviour {
    VT_TYPE(HudTextScale)
public:
    std::vector<vt::Handle<vt::Text>> texts;
    float textScale = 1.4f;
    RectList rects;
    PointList anchors, positions, sizes;

    void start() override;
};

}  // namespace game
