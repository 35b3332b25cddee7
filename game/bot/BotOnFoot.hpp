#pragma once
// The bot on foot: while the player is a walker, it walks to the nearest vehicle the walker can
// get into, turning and stepping with the walk axes, and presses the get-in key (E) once the
// get-in button shows. From then on the vehicle carries the player's tag and BotDriver drives it.
#include "platform/core/Handle.hpp"

namespace vt {
class Object;
class World;
}  // namespace vt

namespace game {

class FarmerController;

class BotOnFoot {
public:
    explicit BotOnFoot(vt::World& world) : world_(world) {}
    // True when `player` is a walker and the bot walked it this frame.
    bool walk(vt::Object& player, bool running);

private:
    vt::Object* nearestVehicle(const FarmerController& farmer, const vt::Object& player) const;
    void write(float turn, float forward);

    vt::World& world_;
    bool keyDown_ = false;  // the get-in key, let go the frame after it went down
};

}  // namespace game
