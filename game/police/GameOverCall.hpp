#pragma once
// The police and traffic all end the level the same way: "GameOver" to the gameplay controller,
// found by its object's name at the moment of contact.
#include <string_view>

namespace vt {
class Behaviour;
}

namespace game {

// Sends `message` to the object named "GamePlayController"; logs one line naming `from` when the
// scene has none. A `reason` goes first, for the failure panel to say.
void sendToGamePlay(const vt::Behaviour& from, std::string_view message, std::string_view reason = {});

}  // namespace game
