#pragma once
// Custom events for the engine's own analytics service, composed from their parts.
#include <string>

#include "platform/services/AnalyticsBackend.hpp"

namespace vt {
class World;
}

namespace game {

class Constant {
public:
    static void LogEvent(vt::World& world, const std::string& Message);
    static void DesignEvent(vt::World& world, const std::string& str);
    static void OpenShopEventLog(vt::World& world);
    static void MissionOrLevelStartedEventLog(vt::World& world, const std::string& GameMode, int LevelNumber,
                                              vt::AnalyticsValues values = {});
    static void MissionOrLevelFailEventLog(vt::World& world, const std::string& GameMode, int LevelNumber);
    static void MissionOrLevelCompletedEventLog(vt::World& world, const std::string& GameMode, int LevelNumber);
    static void ItemPurchaseEventLog(vt::World& world, const std::string& ItemName, int ItemPrice);
    // Sends nothing: one log line, for the ads layer's own diagnostics.
    static void LogDesignEvent(const std::string& eventName);
};

}  // namespace game
