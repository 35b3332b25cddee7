#pragma once
// Turns its object about the vertical, holding the world angles it started with on the other axes.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace game {

class Rotate : public vt::Behaviour {
    VT_TYPE(Rotate)
public:
    static constexpr float kDegreesPerSecond = 100;
    vt::Vec3 angle;

    void start() override;
    void update() override;
};

}  // namespace game
