#pragma once
// Where analytics events go. Two channels: the app-analytics SDK's events and the engine's own
// custom events.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

enum class AnalyticsChannel { App, Engine };
std::string_view analyticsChannelName(AnalyticsChannel c);  // "app", "engine"

// Whole numbers sent with an event (the time a level took, say), in the order given.
using AnalyticsValues = std::vector<std::pair<std::string, long long>>;

struct AnalyticsEvent {
    AnalyticsChannel channel;
    std::string name;
    AnalyticsValues values = {};
    bool operator==(const AnalyticsEvent&) const = default;
};

// The answer of the SDK's dependency check; 0 is available.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus s);

class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    // Main thread.
    virtual void record(const AnalyticsEvent& event) = 0;
    // Main thread, at the end of every frame after the settings save: the frame's events may go
    // out now, since the progress they tell of is saved.
    virtual void endOfFrame() {}
    // Main thread: returns once what endOfFrame handed over is written (or dropped).
    virtual void writeThrough() {}
    // Runs on a worker thread: it must read nothing that record() changes.
    virtual DependencyStatus checkDependencies() const = 0;
};

}  // namespace vt
