#pragma once
// What the front end, which records every run, needs from the game to save a replay.
namespace vt {
class World;
}  // namespace vt

namespace game {

// True once for each press of a panel's "Save replay" button since the last call: the front end
// then saves the run.
bool takeReplayRequest(vt::World& world);
// The front end's answer to the last request: whether the replay was written. Only then does the
// button's caption say so.
void answerReplayRequest(vt::World& world, bool saved);

}  // namespace game
