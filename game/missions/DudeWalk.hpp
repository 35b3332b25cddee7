#pragma once
// The walker's legs: the walk axes (W and S, A and D on a keyboard, the bot's axes) and the
// on-screen walk pad turn into the character motor's walk and turn, while the level runs.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Button;
class CharacterMotor;
}  // namespace vt

namespace game {

class TruckGamePlay;

class DudeWalk : public vt::Behaviour {
    VT_TYPE(DudeWalk)
public:
    vt::Handle<vt::CharacterMotor> motor;  // empty: the one on this object
    // The walk pad; any may be left empty.
    vt::Handle<vt::Button> forwardButton, backButton, leftButton, rightButton;

    void start() override;
    void update() override;
    void onDisable() override;

private:
    bool levelRunning();
    vt::Handle<TruckGamePlay> gamePlay_;
};

}  // namespace game
