#include "Session.hpp"

#include <csignal>

#include "EventLog.hpp"
#include "game/Game.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/picking/PointerPicking.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AdsMediation.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AppServices.hpp"
#include "platform/settings/DataDir.hpp"
#include "platform/settings/DataDirLock.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/UiSystem.hpp"

namespace frontend {

void registerAllTypes() {
    vt::registerPlatformTypes();
    game::registerGameTypes();
}

Session::Session(const Options& options) : options_(options) {
    registerAllTypes();
    // Past the file-size limit a write fails with EFBIG, which the save and the event log handle.
    std::signal(SIGXFSZ, SIG_IGN);
    dataDir_ = vt::resolveDataDir(options.dataDir);
    if (!dataDir_.empty()) {
        lock_ = std::make_unique<vt::DataDirLock>(dataDir_);
        if (lock_->inUse()) {
            refused_ = lock_->problem();
            vt::Log::error(refused_);
        } else if (lock_->readOnly()) {
            // A folder that cannot hold a lock file (read-only) cannot hold a save either.
            vt::Log::warning(lock_->problem());
        } else if (!lock_->held()) {
            refused_ = lock_->problem() + "; the game does not start unlocked, where a second game could overwrite its progress";
            vt::Log::error(refused_);
        }
    }
    world_ = std::make_unique<vt::World>(options.seed);
    vt::World& w = *world_;
    if (dataDir_.empty()) {
        vt::Log::warning("no data folder: progress will not be saved this run");
        w.addService(std::make_unique<vt::Settings>(w));
    } else if (!refused_.empty()) {
        w.addService(std::make_unique<vt::Settings>(w));
    } else {
        w.addService(std::make_unique<vt::Settings>(w, dataDir_, game::storedKeyTypes()));
    }
    installServices();
}

Session::Session(const Options& options, const vt::SettingMap& startFrom) : options_(options) {
    registerAllTypes();
    world_ = std::make_unique<vt::World>(options.seed);
    auto& settings = world_->addService(std::make_unique<vt::Settings>(*world_));
    for (const auto& [key, value] : startFrom) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) settings.setInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value)) settings.setFloat(key, *f);
        else settings.setString(key, std::get<std::string>(value));
    }
    installServices();
}

void Session::installServices() {
    vt::World& w = *world_;
    const bool persistent = !dataDir_.empty() && refused_.empty();
    auto log = std::make_unique<EventLog>(persistent ? dataDir_ : std::string());
    events_ = log.get();
    w.service<vt::Analytics>().setBackend(std::move(log));
    // Created up front, so each runs its frame hooks from the first frame.
    w.service<vt::Input>();
    w.service<vt::UiSystem>();
    w.service<vt::AppServices>();
    w.service<vt::AdsMediation>();
    w.service<vt::Physics>();
    w.service<vt::PointerPicking>();
    w.service<vt::AudioMixer>();
    w.service<vt::RenderService>();
    w.service<vt::SceneManager>();
    // Headless runs are tests, bots and benchmarks: with no flag they record and show ads as
    // before, so their checks of events and placements still mean something, and nothing is
    // stored for the player.
    std::optional<game::ConsentChoice> forRun;
    if (options_.consent == ConsentFlag::Given) forRun = game::ConsentChoice{options_.consentAnalytics, options_.consentAds};
    else if (options_.consent == ConsentFlag::Default && options_.headless) forRun = game::ConsentChoice{true, true};
    game::startConsent(w, forRun);
    game::startControls(w);
}

const std::vector<std::string>& Session::appEvents() const { return events_->appEvents(); }

Session::~Session() {
    // The save file is written once more as the settings service goes, still under the lock.
    world_.reset();
    lock_.reset();
}

bool Session::loadFirstScene() {
    auto& scenes = world_->service<vt::SceneManager>();
    if (!options_.scene.empty()) return scenes.loadScene(options_.scene);
    if (options_.level || options_.vehicle) {
        game::chooseLevel(*world_, options_.level, options_.vehicle);
        return scenes.loadScene("GamePlayVortrel");
    }
    return scenes.loadScene(0);
}

}  // namespace frontend
