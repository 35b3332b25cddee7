#pragma once
// The program's analytics back-end: every event goes to analytics.jsonl in the data folder (at
// the end of its frame, after the save), and the names are kept in order for the headless run's
// report.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsBackend.hpp"

namespace vt {
class FileAnalytics;
}

namespace frontend {

class EventLog : public vt::AnalyticsBackend {
public:
    explicit EventLog(const std::string& dataDir);  // empty: names only
    ~EventLog() override;
    void record(const vt::AnalyticsEvent& event) override;
    void endOfFrame() override;
    void writeThrough() override;
    vt::DependencyStatus checkDependencies() const override;
    const std::vector<std::string>& appEvents() const { return appEvents_; }

private:
    std::unique_ptr<vt::FileAnalytics> file_;
    std::vector<std::string> appEvents_;
};

}  // namespace frontend
