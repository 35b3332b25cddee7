/*
 * Gives analytics channels and dependency statuses their text names, as views of string literals
 * that stay valid for the whole run.
 */
#include "platform/services/AnalyticsBackend.hpp"

namespace vt {

std::string_view analyticsChannelName(AnalyticsChannel c) { return c == AnalyticsChannel::App ? "app" : "engine"; }

std::string_view dependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new status is left out of the switch.
    return "UnavailableOther";
}

}  // namespace vt
