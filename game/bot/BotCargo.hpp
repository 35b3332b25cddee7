#pragma once
// What the bot knows of the cargo missions: the live target of an object chain is where it
// drives, and the scripted stop's last screen is answered with its Continue button's key.
#include <string>

#include "platform/core/Math.hpp"

namespace vt {
class Object;
class World;
}  // namespace vt

namespace game {

class BotCargo {
public:
    // The chain's live target nearest to `at`, or nullptr.
    vt::Object* target(const vt::World& world, vt::Vec3 at) const;
    // Presses the shown stop screen's button once, by its key, and lets go the next frame.
    void answerStop(vt::World& world);

private:
    std::string held_;       // the key pressed last frame
    bool answered_ = false;  // the screen on show has been answered
};

}  // namespace game
