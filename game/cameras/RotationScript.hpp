#pragma once
// Turns each wheel of a list by a fixed step every frame, however long the frame.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class RotationScript : public vt::Behaviour {
    VT_TYPE(RotationScript)
public:
    static constexpr float kDegreesPerFrame = 200;
    std::vector<vt::Handle<vt::Object>> Wheels;

    void update() override;
};

}  // namespace game
