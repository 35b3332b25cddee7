#pragma once
// Tumbles its object about all three of its own axes in one turn a frame.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class KunaiRotation : public vt::Behaviour {
    VT_TYPE(KunaiRotation)
public:
    float xSpeed = 0;  // degrees a second
    float ySpeed = 0;
    float zSpeed = 0;

    void update() override;
};

}  // namespace game
