#pragma once
// Keeps its object turned towards the player.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CameraLookToword : public vt::Behaviour {
    VT_TYPE(CameraLookToword)
public:
    vt::Handle<vt::Object> Player;  // found by the "Player" tag at start

    void start() override;
    void update() override;
};

}  // namespace game
