/*
 * Flushes the settings and then the analytics of a world, skipping a service it does not have.
 * Analytics are written even after a failed flush, and the flush alone decides the result; without
 * settings that is true.
 */
#include "frontend/SaveNow.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/settings/Settings.hpp"

namespace frontend {

bool saveNow(vt::World& world, std::string_view why) {
    bool saved = true;
    if (auto* settings = world.findService<vt::Settings>()) saved = settings->flush();
    if (auto* analytics = world.findService<vt::Analytics>()) analytics->writeThrough();
    const std::string reason(why);
    if (saved) vt::Log::info("saved at once: " + reason);
    else vt::Log::error("not saved as " + reason + "; the save is tried again every few frames");
    return saved;
}

}  // namespace frontend
