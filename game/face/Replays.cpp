#include "game/face/Replays.hpp"

#include "game/play/ReplayRequest.hpp"
#include "platform/core/World.hpp"

namespace game {

bool takeReplayRequest(vt::World& world) {
    auto* request = world.findService<ReplayRequest>();
    return request && request->take();
}

}  // namespace game
