/*
 * Forwards every call to the one BotDriver it owns, keeping no state of its own.
 */
#include "game/face/Bot.hpp"

#include "game/bot/BotDriver.hpp"

namespace game {

Bot::Bot(vt::World& world) : driver_(std::make_unique<BotDriver>(world)) {}
// Defined here because unique_ptr needs the complete BotDriver to delete it.
Bot::~Bot() = default;
void Bot::beforeFrame() { driver_->beforeFrame(); }
vt::Object* Bot::target() const { return driver_->target(); }
bool Bot::reversing() const { return driver_->reversing(); }
float Bot::steer() const { return driver_->steer(); }
float Bot::pedal() const { return driver_->pedal(); }
float Bot::brakeDecel() const { return driver_->brakeDecel(); }

}  // namespace game
