#pragma once
// Analytics kept in memory, in order: the back-end of tests and of the headless runner, which
// prints the app-channel names at the end of a run.
#include <atomic>
#include <string>
#include <vector>

#include "platform/services/AnalyticsBackend.hpp"

namespace vt {

class AnalyticsRecorder : public AnalyticsBackend {
public:
    void record(const AnalyticsEvent& event) override { events_.push_back(event); }
    DependencyStatus checkDependencies() const override { return status_.load(); }

    // What the next dependency check answers.
    void setDependencyStatus(DependencyStatus s) { status_ = s; }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    std::vector<std::string> names(AnalyticsChannel channel) const;
    void clear() { events_.clear(); }

private:
    std::vector<AnalyticsEvent> events_;
    std::atomic<DependencyStatus> status_{DependencyStatus::Available};
};

}  // namespace vt
