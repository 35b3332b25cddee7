#pragma once
// On the driving controls' canvas: with the one-handed preset on, the level starts with the
// controls in the places the scene lists for it (all within one thumb's reach of a corner).
#include "game/play/RectPreset.hpp"
#include "platform/core/Behaviour.hpp"

namespace game {

class OneThumbLayout : public vt::Behaviour {
    VT_TYPE(OneThumbLayout)
public:
    RectList rects;
    PointList anchors, positions, sizes;

    void start() override;
};

}  // namespace game
