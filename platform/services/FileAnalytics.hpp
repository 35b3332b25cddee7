#pragma once
// The default analytics back-end: one JSON line per event appended to analytics.jsonl in the
// data folder, {"time": "2026-12-23T10:15:00.250Z", "channel": "app", "name": "GAME_QUIT_NO"},
// followed by the event's values, if it has any ("timeUsed": 41).
// A frame's events are held until its end, after the settings save, so an event never tells of
// progress the save file does not hold; then a writer thread appends them, each line in one
// write. The log is opened without following links or waiting (a FIFO in its place is refused,
// as is anything but a regular file), and past `maxBytes` it moves to analytics.jsonl.1 (the
// older ones to .2 ... up to `keptFiles`). A failed write drops events, never stops the game,
// and is told in one line on the game thread for each run of failures.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/AnalyticsBackend.hpp"

namespace vt {

class FileAnalytics : public AnalyticsBackend {
public:
    struct Limits {
        std::size_t maxBytes = 4u << 20;
        int keptFiles = 3;
    };
    explicit FileAnalytics(std::string dataDir) : FileAnalytics(std::move(dataDir), Limits{}) {}
    FileAnalytics(std::string dataDir, Limits limits);
    // Writes out what was recorded and waits for the writer.
    ~FileAnalytics() override;
    FileAnalytics(const FileAnalytics&) = delete;
    FileAnalytics& operator=(const FileAnalytics&) = delete;

    void record(const AnalyticsEvent& event) override;
    // Hands the held lines to the writer and reports a write failure it met.
    void endOfFrame() override;
    // Blocks until every line handed over is written or dropped, then reports as endOfFrame does.
    void waitWritten();
    void writeThrough() override { waitWritten(); }
    // Available when the data folder exists and can be written.
    DependencyStatus checkDependencies() const override;
    const std::string& path() const { return path_; }

    // The line written for an event at `unixMillis`.
    static std::string line(const AnalyticsEvent& event, long long unixMillis);

private:
    void writerLoop();
    // Writes what is queued; the lock is let go while a line is written.
    void writeQueued(std::unique_lock<std::mutex>& lock);
    // Writer thread only.
    bool append(const std::string& text, std::string& why);
    bool openLog(std::string& why);
    bool rotate(std::string& why);
    void reportFailure();

    const std::string dir_;
    const std::string path_;
    const Limits limits_;
    std::vector<std::string> held_;  // game thread: this frame's lines

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    bool writing_ = false;
    bool stop_ = false;
    std::string failure_;  // the line to report, set when a run of failures starts

    // Writer thread only.
    int fd_ = -1;
    std::size_t size_ = 0;
    bool failing_ = false;

    std::thread writer_;  // started once everything above is ready; none with one thread
};

}  // namespace vt
