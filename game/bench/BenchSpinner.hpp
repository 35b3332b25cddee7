#pragma once
// Turns its object about y at a fixed rate: the per-object load of the benchmark scene.
#include "platform/core/Behaviour.hpp"

namespace game {

class BenchSpinner : public vt::Behaviour {
    VT_TYPE(BenchSpinner)
public:
    float radiansPerSecond = 1.0f;
    void update() override;
};

}  // namespace game
