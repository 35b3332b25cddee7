#pragma once
// What a front end needs from the game to keep each level's fastest completed run and to show
// its ghost on the next attempt: the level as it is driven, the ghost's look, and the switch.
#include <optional>
#include <vector>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/RenderService.hpp"

namespace vt {
class World;
}  // namespace vt

namespace game {

class TruckGamePlay;

// The level being played, as it stands after a frame.
struct DrivenRun {
    // The first read of this play-through: the gameplay scene was (re)loaded. Read right after
    // the load, before the scene's first frame trims the vehicles not driven, every vehicle's
    // look is still there for ghostLook.
    bool fresh = false;
    int level = 0;
    bool chosen = false;  // the controller has chosen the vehicle: it and the pose below are known
    int vehicle = 0;
    bool clockRunning = false;  // from the countdown's "Go" until the level ends
    bool complete = false;      // the completion panel has opened
    bool over = false;          // completed or failed
    vt::Vec3 position;          // the player's vehicle
    vt::Quat rotation;
};

class RunWatch {
public:
    explicit RunWatch(vt::World& world) : world_(world) {}
    // Nothing outside the gameplay scene.
    std::optional<DrivenRun> read();
    // Vehicle `index` as the gameplay scene builds it, each visible part relative to the
    // vehicle's root and drawn translucent at `opacity` of its own; empty when there is none.
    std::vector<vt::LooseMesh> ghostLook(int index, float opacity);

private:
    TruckGamePlay* controller();
    vt::World& world_;
    vt::Handle<TruckGamePlay> cached_;
    vt::HandleId last_{};
};

// SETTINGS > GHOST: on unless the player turned it off.
bool ghostShown(const vt::World& world);

}  // namespace game
