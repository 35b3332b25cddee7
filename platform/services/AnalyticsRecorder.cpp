/*
 * Filters the recorded events by channel, keeping their order and any repeated names.
 */
#include "platform/services/AnalyticsRecorder.hpp"

namespace vt {

std::vector<std::string> AnalyticsRecorder::names(AnalyticsChannel channel) const {
    std::vector<std::string> out;
    for (const auto& e : events_)
        if (e.channel == channel) out.push_back(e.name);
    return out;
}

}  // namespace vt
