#pragma once
// Both analytics services of the game: the app-analytics SDK (a dependency check at start-up and
// events by name) and the engine's own analytics (custom events by name). Analytics(world)
// records in memory; Analytics(world, dataDir) appends to analytics.jsonl in that folder.
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Service.hpp"
#include "platform/services/AnalyticsBackend.hpp"

namespace vt {

class AnalyticsRecorder;
class World;

class Analytics : public Service {
public:
    explicit Analytics(World& world);
    // An empty folder is one log line and the in-memory recorder.
    Analytics(World& world, std::string dataDir);
    ~Analytics() override;

    // After the settings save: see endOfFrame.
    static constexpr FrameSlot frameSlot = FrameSlot::analytics;
    // Completed checks are answered here, on the main thread.
    void beginFrame() override;
    // The back-end lets the frame's events go, once the progress they tell of is saved.
    void endOfFrame() override;

    // The SDK's check runs on a worker thread; `done` gets its status at the start of a later
    // frame, never within the frame that asked.
    void checkDependencies(std::function<void(DependencyStatus)> done);
    // The app-analytics SDK's event, name as given. An empty name is refused with one line.
    bool logEvent(std::string_view name, AnalyticsValues values = {});
    // The engine's custom event.
    bool customEvent(std::string_view name, AnalyticsValues values = {});
    // While off, events go nowhere: not to the back-end, not into memory (the player said no).
    void setRecording(bool on);
    bool recording() const { return recording_; }
    // Blocks until the back-end has written what earlier frames handed it (the window is going).
    void writeThrough() { backend_->writeThrough(); }

    void setBackend(std::unique_ptr<AnalyticsBackend> backend);
    AnalyticsBackend& backend() { return *backend_; }
    // The in-memory back-end, when that is the one in use.
    AnalyticsRecorder* recorder();

private:
    struct Check {
        std::future<DependencyStatus> result;
        std::int64_t askedInFrame;
        std::function<void(DependencyStatus)> done;
    };
    bool send(AnalyticsChannel channel, std::string_view name, AnalyticsValues values);

    World& world_;
    // Shared with a running check, so swapping the back-end cannot pull it from under it.
    std::shared_ptr<AnalyticsBackend> backend_;
    std::vector<Check> checks_;
    bool recording_ = true;
};

}  // namespace vt
