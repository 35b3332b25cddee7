/*
 * Carries save requests and their answers through the world's ReplayRequest service; in a world
 * without it, no request is reported and an answer is dropped.
 */
#include "game/face/Replays.hpp"

#include "game/play/ReplayRequest.hpp"
#include "platform/core/World.hpp"

namespace game {

bool takeReplayRequest(vt::World& world) {
    auto* request = world.findService<ReplayRequest>();
    return request && request->take();
}

void answerReplayRequest(vt::World& world, bool saved) {
    if (auto* request = world.findService<ReplayRequest>()) request->answer(saved);
}

}  // namespace game
