#include "missions/CheckPointController.hpp"

#include "audio/AudioSource.hpp"
#include "core/Log.hpp"
#include "core/TypeDecl.hpp"
#include "core/World.hpp"
#include "missions/CheckPointHander.hpp"
#include "physics/Collider.hpp"
#include "play/Timer.hpp"
#include "render/MeshRenderer.hpp"
#include "services/StoredKeys.hpp"
#include "settings/Settings.hpp"

namespace game {

namespace {
// The level whose checkpoint stops the car for the rescue scenes.
constexpr int kScriptedStopLevel = 3;
}  // namespace

void CheckPointController::declare(vt::TypeDecl<CheckPointController>& d) {
    d.field("NextCheckPoint", &CheckPointController::NextCheckPoint);
    d.field("NextCPTime", &CheckPointController::NextCPTime);
    d.field("isFinal", &CheckPointController::isFinal);
    d.field("CPH", &CheckPointController::CPH, true);
    d.field("gameplay", &CheckPointController::gameplay);
    d.field("ChTimer", &CheckPointController::ChTimer, true);
    d.field("RealsePerSonScreen", &CheckPointController::RealsePerSonScreen);
    d.field("PausedScreen", &CheckPointController::PausedScreen);
    d.field("Janta", &CheckPointController::Janta);
    d.field("Tick", &CheckPointController::Tick, true);
    d.method("Reset", &CheckPointController::Reset);
    d.method("showJanta", &CheckPointController::showJanta);
    d.method("PausedClick", &CheckPointController::PausedClick);
}
VT_DEFINE_TYPE(CheckPointController)

void CheckPointController::start() {
    if (Tick) Tick->object().setActive(false);
    if (isFinal && !gameplay)
        vt::Log::error("CheckPointController on " + object().path() +
                       ": the final checkpoint has no gameplay object to complete");
}

void CheckPointController::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (Tick) Tick->object().setActive(true);
    if (auto* renderer = getComponent<vt::MeshRenderer>()) renderer->setEnabled(false);
    vt::Log::info("object is :" + object().name());
    if (world().service<vt::Settings>().get(keys::SelectedTask) == kScriptedStopLevel) {
        // The rescue scenes take over; the route stays where it is.
        if (RealsePerSonScreen) RealsePerSonScreen->setActive(true);
        invoke("showJanta", 2.0);
        invoke("PausedClick", 7.0);
        return;
    }
    // A second entry before the checkpoint goes (the car rocking across its edge) must not
    // count it twice or complete the level twice.
    if (reached_) return;
    reached_ = true;
    invoke("Reset", 0.2);
}

void CheckPointController::Reset() {
    world().destroy(object(), 0.2);
    if (NextCheckPoint) NextCheckPoint->setActive(true);
    if (isFinal && gameplay) sendMessage(*gameplay, "JeepGameCompleted");
    if (CPH) CPH->UpdateTargetCount();
    if (ChTimer) ChTimer->StartTimer(NextCPTime);
}

void CheckPointController::showJanta() {
    if (RealsePerSonScreen) RealsePerSonScreen->setActive(false);
    if (Janta) Janta->setActive(true);
}

void CheckPointController::PausedClick() {
    if (PausedScreen) PausedScreen->setActive(true);
}

}  // namespace game
