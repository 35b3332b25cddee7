#pragma once
// Spins a tyre model about its own axle at a steady rate.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Tyre : public vt::Behaviour {
    VT_TYPE(Tyre)
public:
    static constexpr float kDegreesPerSecond = 72;
    vt::Handle<vt::Object> Tire;

    void update() override;
};

}  // namespace game
