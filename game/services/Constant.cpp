/*
 * Builds event names from their parts and passes them to the analytics service as custom events.
 * No state is kept: the senders all go through send(), which looks the service up in the given
 * world on each call. Names go out as composed, so a space in a mode or item name stays in the
 * event.
 */
#include "game/services/Constant.hpp"

#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"

namespace game {

namespace {
void send(vt::World& world, const std::string& name, vt::AnalyticsValues values = {}) {
    world.service<vt::Analytics>().customEvent(name, std::move(values));
}
}  // namespace

void Constant::LogEvent(vt::World& world, const std::string& Message) { send(world, Message); }

void Constant::DesignEvent(vt::World& world, const std::string& str) { send(world, str); }

void Constant::OpenShopEventLog(vt::World& world) { send(world, "OpenShop"); }

void Constant::MissionOrLevelStartedEventLog(vt::World& world, const std::string& GameMode, int LevelNumber,
                                             vt::AnalyticsValues values) {
    // Mode "Free" and level 3 give "LevelStarted_Free_Level_3".
    send(world, "LevelStarted_" + GameMode + "_Level_" + std::to_string(LevelNumber), std::move(values));
}

void Constant::MissionOrLevelFailEventLog(vt::World& world, const std::string& GameMode, int LevelNumber) {
    // This name has "_Level_Number_" where the started and completed ones have "_Level_":
    // "LevelFail_Free_Level_Number_3".
    send(world, "LevelFail_" + GameMode + "_Level_Number_" + std::to_string(LevelNumber));
}

void Constant::MissionOrLevelCompletedEventLog(vt::World& world, const std::string& GameMode, int LevelNumber) {
    send(world, "LevelComplete_" + GameMode + "_Level_" + std::to_string(LevelNumber));
}

void Constant::ItemPurchaseEventLog(vt::World& world, const std::string& ItemName, int ItemPrice) {
    // No underscore before the number: "Bus" at 500 gives "Item_Bus_Price500".
    send(world, "Item_" + ItemName + "_Price" + std::to_string(ItemPrice));
}

void Constant::LogDesignEvent(const std::string& eventName) { vt::Log::info("event Is:: " + eventName); }

}  // namespace game
