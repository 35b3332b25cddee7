/*
 * Keeps the application state the game asks for and stands between the game and the link opener. A
 * link goes through the link policy before the opener sees it, and beginFrame gives the opener its
 * turn to collect finished work. Quit and frame rate are only stored here; acting on them is left
 * to whoever reads them.
 */
#include "platform/services/AppServices.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/LinkPolicy.hpp"
#include "platform/services/SystemLinkOpener.hpp"

namespace vt {

AppServices::AppServices(World& world) : AppServices(world, BuildSettings::load()) {}

AppServices::AppServices(World&, BuildSettings build, std::unique_ptr<LinkOpener> opener)
    : build_(std::move(build)), opener_(opener ? std::move(opener) : std::make_unique<SystemLinkOpener>()) {}

AppServices::~AppServices() = default;

void AppServices::beginFrame() { opener_->poll(); }

bool AppServices::openLink(std::string_view link) {
    std::string why;
    if (!LinkPolicy::allows(link, build_.appIdentifier, &why)) {
        Log::error("Application.OpenURL refused (" + why + "): " + LinkPolicy::printable(link));
        return false;
    }
    Log::info("Application.OpenURL: " + std::string(link));
    return opener_->open(std::string(link));
}

// Null is ignored, so opener_ always points to an opener and beginFrame and openLink need no
// check.
void AppServices::setOpener(std::unique_ptr<LinkOpener> opener) {
    if (opener) opener_ = std::move(opener);
}

void AppServices::quit() {
    if (quit_) return;
    quit_ = true;
    Log::info("Application.Quit");
}

void AppServices::setTargetFrameRate(int fps) {
    // 0 and -5 both become -1, so going from one to the other logs nothing.
    const int value = fps < 1 ? -1 : fps;
    if (value == targetFrameRate_) return;
    targetFrameRate_ = value;
    Log::info("Application.targetFrameRate = " + std::to_string(value));
}

std::string AppServices::appDetailsLink() const {
    return "https://play.google.com/store/apps/details?id=" + build_.appIdentifier;
}

std::string AppServices::todayText() { return dateText(std::time(nullptr)); }

std::string AppServices::dateText(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y 00:00:00", &tm);
    return buf;
}

}  // namespace vt
