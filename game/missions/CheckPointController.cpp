#include "game/missions/CheckPointController.hpp"

#include "game/missions/CheckPointHander.hpp"
#include "game/missions/Timer.hpp"
#include "game/services/SoundCueFlash.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

namespace {
// The level whose checkpoint stops the car for the rescue scenes.
constexpr int kScriptedStopLevel = 3;
// Seconds the tick and its sparks stay after the car passes.
constexpr float kTickLife = 1.5f;
}  // namespace

void CheckPointController::declare(vt::TypeDecl<CheckPointController>& d) {
    VT_FIELD(d, NextCheckPoint);
    VT_FIELD(d, NextCPTime);
    VT_FIELD(d, isFinal);
    VT_FIELD(d, CPH, true);
    VT_FIELD(d, gameplay);
    VT_FIELD(d, ChTimer, true);
    VT_FIELD(d, RealsePerSonScreen);
    VT_FIELD(d, PausedScreen);
    VT_FIELD(d, Janta);
    VT_FIELD(d, Tick, true);
    VT_METHOD(d, Reset);
    VT_METHOD(d, showJanta);
    VT_METHOD(d, PausedClick);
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
    SoundCueFlash::cue(world());
    if (Tick) {
        // The tick carries the checkpoint's burst of sparks, which outlives the checkpoint's
        // own removal 0.4 s from now: it stays where it is and goes when the sparks have.
        vt::Object& tick = Tick->object();
        tick.transform().setParent(object().transform().parent(), true);
        world().destroy(tick, kTickLife);
    }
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
