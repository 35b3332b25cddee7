/*
 * Finds the gameplay object by name on each call, so callers hold no reference to it, then sends
 * up to two messages. The reason has to precede the ending, because the failure panel shows it.
 */
#include "game/police/GameOverCall.hpp"

#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace game {

void sendToGamePlay(const vt::Behaviour& from, std::string_view message, std::string_view reason) {
    vt::Object* gameplay = from.world().find("GamePlayController");
    if (!gameplay) {
        vt::Log::warning(from.type().name + " on " + from.object().path() +
                         ": no GamePlayController to send " + std::string(message) + " to");
        return;
    }
    if (!reason.empty()) from.sendMessage(*gameplay, "FailReason", std::string(reason));
    from.sendMessage(*gameplay, message);
}

}  // namespace game
