/*
 * Sends named events to a replaceable back-end and answers dependency checks through callbacks.
 * logEvent and customEvent differ only in the channel they pass to send, which drops events that
 * have no name or come while recording is off. Started checks wait in checks_ as futures until
 * beginFrame finds them ready. backend_ is never null, as both constructors set it and setBackend
 * ignores null.
 */
#include "platform/services/Analytics.hpp"

#include <chrono>
#include <utility>

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/services/AnalyticsRecorder.hpp"
#include "platform/services/FileAnalytics.hpp"

namespace vt {

Analytics::Analytics(World& world) : world_(world), backend_(std::make_shared<AnalyticsRecorder>()) {}

Analytics::Analytics(World& world, std::string dataDir) : world_(world) {
    if (dataDir.empty()) {
        Log::error("analytics: no data folder; events are kept in memory only");
        backend_ = std::make_shared<AnalyticsRecorder>();
        return;
    }
    backend_ = std::make_shared<FileAnalytics>(std::move(dataDir));
}

Analytics::~Analytics() = default;  // each pending future waits for its worker

void Analytics::checkDependencies(std::function<void(DependencyStatus)> done) {
    std::shared_ptr<const AnalyticsBackend> backend = backend_;
#ifdef VORTREL_ONE_THREAD
    // One thread (the browser): the check runs now; its answer still comes a frame later.
    std::promise<DependencyStatus> answer;
    answer.set_value(backend->checkDependencies());
    checks_.push_back({answer.get_future(), world_.time().frameCount, std::move(done)});
#else
    // The worker may be in checkDependencies while the main thread records events, so a back-end
    // has to allow both at once.
    checks_.push_back({std::async(std::launch::async, [backend] { return backend->checkDependencies(); }),
                       world_.time().frameCount, std::move(done)});
#endif
}

void Analytics::beginFrame() {
    const std::int64_t frame = world_.time().frameCount;
    // The index moves on only past a check that stays; after an erase the next one has taken its
    // place.
    for (std::size_t i = 0; i < checks_.size();) {
        Check& c = checks_[i];
        // A check asked in frame 10 waits for frame 11 even if its result is ready. The zero wait
        // only polls, so a slow check does not hold up the frame.
        if (frame <= c.askedInFrame || c.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        const DependencyStatus status = c.result.get();
        // The callback is moved out and its entry erased before the call, because it may ask for
        // another check; that grows checks_ and could leave c dangling.
        auto done = std::move(c.done);
        checks_.erase(checks_.begin() + std::ptrdiff_t(i));
        if (done) done(status);
    }
}

void Analytics::endOfFrame() { backend_->endOfFrame(); }

bool Analytics::logEvent(std::string_view name, AnalyticsValues values) {
    return send(AnalyticsChannel::App, name, std::move(values));
}

bool Analytics::customEvent(std::string_view name, AnalyticsValues values) {
    return send(AnalyticsChannel::Engine, name, std::move(values));
}

bool Analytics::send(AnalyticsChannel channel, std::string_view name, AnalyticsValues values) {
    // Tested before the recording switch, so a nameless event is logged even while recording is
    // off.
    if (name.empty()) {
        Log::error(std::string("analytics: an ") + std::string(analyticsChannelName(channel)) +
                   " event with no name is not sent");
        return false;
    }
    if (!recording_) return false;
    backend_->record({channel, std::string(name), std::move(values)});
    return true;
}

void Analytics::setRecording(bool on) { recording_ = on; }

void Analytics::setBackend(std::unique_ptr<AnalyticsBackend> backend) {
    // A replaced back-end lives on until the checks still running on it let go of their shared
    // pointers.
    if (backend) backend_ = std::move(backend);
}

AnalyticsRecorder* Analytics::recorder() { return dynamic_cast<AnalyticsRecorder*>(backend_.get()); }

}  // namespace vt
