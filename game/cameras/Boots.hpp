#pragma once
// Widens the main camera's view when its on-screen control is touched; never with reduced motion.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class Boots : public vt::Behaviour {
    VT_TYPE(Boots)
public:
    static constexpr float kWideView = 130;  // degrees

    void onpointer();
    // Letting go keeps the wide view.
    void downpointer() {}
};

}  // namespace game
