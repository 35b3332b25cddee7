#pragma once
// What the game asks of the application: open a link, quit, the app identifier and the
// developer page, the target frame rate, and today's date. One log line per event.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Service.hpp"
#include "platform/services/BuildSettings.hpp"
#include "platform/services/LinkOpener.hpp"

namespace vt {

class World;

class AppServices : public Service {
public:
    // Build settings from content/build.json; links go to the desktop's opener.
    explicit AppServices(World& world);
    AppServices(World& world, BuildSettings build, std::unique_ptr<LinkOpener> opener = nullptr);
    ~AppServices() override;

    static constexpr FrameSlot frameSlot = FrameSlot::links;
    void beginFrame() override;

    // Refused, with one log line and before anything starts, unless the link policy allows it.
    bool openLink(std::string_view link);
    void setOpener(std::unique_ptr<LinkOpener> opener);
    LinkOpener& opener() { return *opener_; }

    // The front end ends the run after the frame in which this was asked.
    void quit();
    bool quitRequested() const { return quit_; }

    // -1: the front end's own pace. Anything below 1 means that too.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps);

    const BuildSettings& build() const { return build_; }
    const std::string& appIdentifier() const { return build_.appIdentifier; }
    const std::string& developerPage() const { return build_.developerPage; }
    // The store's app-details page for this app, in the form a desktop browser opens.
    std::string appDetailsLink() const;

    // Today in local time at midnight, "MM/DD/YYYY 00:00:00" ("12/23/2026 00:00:00").
    static std::string todayText();
    static std::string dateText(std::time_t when);
    // Today by this application's clock: the system clock unless a test or a run sets another
    // (a player who sets the device date back is one such clock).
    std::string today() const { return dateText(clock_ ? clock_() : std::time(nullptr)); }
    void setClock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

private:
    BuildSettings build_;
    std::unique_ptr<LinkOpener> opener_;
    bool quit_ = false;
    int targetFrameRate_ = -1;
    std::function<std::time_t()> clock_;
};

}  // namespace vt
