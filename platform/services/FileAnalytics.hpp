#pragma once
// The default analytics back-end: one JSON line per event appended to analytics.jsonl in the
// data folder, {"time": "2026-12-23T10:15:00.250Z", "channel": "app", "name": "GAME_QUIT_NO"}.
// Each line goes out in one write, so a crash loses no event already recorded.
#include <string>

#include "platform/services/AnalyticsBackend.hpp"

namespace vt {

class FileAnalytics : public AnalyticsBackend {
public:
    explicit FileAnalytics(std::string dataDir);
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void record(const AnalyticsEvent& event) override;
    // Available when the data folder exists and can be written.
    DependencyStatus checkDependencies() const override;
    const std::string& path() const { return path_; }

    // The line written for an event at `unixMillis`.
    static std::string line(const AnalyticsEvent& event, long long unixMillis);

private:
    const std::string dir_;
    const std::string path_;
    int fd_ = -1;
    bool failing_ = false;  // one log line per run of failures
};

}  // namespace vt
