#include "game/play/CountDownTime.hpp"

#include <algorithm>
#include <string>

#include "game/play/StartLineMarker.hpp"
#include "game/play/TruckGamePlay.hpp"
#include "game/services/SoundCueFlash.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/ui/Text.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

namespace {
constexpr float kStepAllowance = 1e-4f;
}  // namespace

void CountDownTime::declare(vt::TypeDecl<CountDownTime>& d) {
    VT_FIELD(d, CountDowntime, true);
    VT_FIELD(d, Vehicels);
    VT_FIELD(d, countDowntext, true);
    VT_FIELD(d, beepStart);
    VT_FIELD(d, beepEnd);
    VT_FIELD(d, TGP, true);
    VT_FIELD(d, WaitTime);
    VT_FIELD(d, audioSource);
    VT_FIELD(d, stop);
    VT_FIELD(d, waitTime);
    VT_FIELD(d, time);
    VT_FIELD(d, playerCar);
    VT_FIELD(d, rcc);
    VT_FIELD(d, Break);
    VT_FIELD(d, StartCheck);
}
VT_DEFINE_TYPE(CountDownTime)

void CountDownTime::awake() {
    audioSource = getComponent<vt::AudioSource>();
    // Taken now, before the gameplay controller destroys the vehicles not chosen.
    if (TGP) Vehicels = TGP->RickShaws;
}

void CountDownTime::start() {
    auto& settings = world().service<vt::Settings>();
    const int v = settings.get(keys::SelectedBus);
    if (countDowntext) countDowntext->object().setActive(false);
    time = 3;
    if (v >= 0 && std::size_t(v) < Vehicels.size()) {
        playerCar = Vehicels[std::size_t(v)];
    } else {
        vt::Log::warning("CountDownTime: no vehicle " + std::to_string(v) + " in Vehicels; holding the \"Player\"");
        playerCar = world().findWithTag("Player");
    }
    rcc = playerCar ? playerCar->getComponent<vt::VehicleController>() : nullptr;
    startRoutine(showAfterWait(WaitTime));
    Break = true;
}

vt::Routine CountDownTime::showAfterWait(float wait) {
    co_await vt::wait(wait);
    StartCheck = true;
    if (countDowntext) {
        countDowntext->object().setActive(true);
        countDowntext->setText(std::to_string(time));
    }
}

void CountDownTime::fixedUpdate() {
    if (StartCheck) {
        // Fifty float steps of 0.02 sum to just under 1: without the allowance every second of
        // the count would come one physics step later than the one before.
        if (!stop && waitTime >= 1.0f - kStepAllowance) {
            if (!playerCar) {
                // The chosen vehicle is gone: hold whatever now carries the player's tag.
                playerCar = world().findWithTag("Player");
                rcc = playerCar ? playerCar->getComponent<vt::VehicleController>() : nullptr;
            } else {
                Break = true;
            }
            if (time > 0) {
                if (countDowntext) countDowntext->setText(std::to_string(time));
                if (audioSource) {
                    audioSource->setClip(beepStart);
                    audioSource->play();
                }
                SoundCueFlash::cue(world());
            } else {
                go();
            }
            time -= 1;
            waitTime = 0;
        }
        waitTime += world().time().deltaTime();
    }
    hold();
}

void CountDownTime::go() {
    stop = true;
    if (countDowntext) {
        countDowntext->setText("Go");
        countDowntext->color = vt::Color(0.312871f, 1.0f, 0.2028302f, 1.0f);
    }
    Break = false;
    playClosingBeep();
    SoundCueFlash::cue(world());
    if (auto* gameplay = world().findFirst<TruckGamePlay>()) gameplay->gameStart = true;
    if (auto* startLine = world().findFirst<StartLineMarker>()) startLine->StartEvent();
    startRoutine(closeAfterGo());
}

// The panel and its source go half a second after "Go", before a closing beep may have ended, so
// the beep plays on a source of its own that goes when the clip does.
void CountDownTime::playClosingBeep() {
    if (!audioSource) return;
    vt::AudioSource& panelSource = *audioSource;
    vt::Object& host = world().createObject(object().name() + "GoBeep");
    host.transform().setPosition(object().transform().position());
    auto& beep = host.addComponent<vt::AudioSource>();
    beep.setPlayOnAwake(false);
    beep.setVolume(panelSource.volume());
    beep.setPitch(panelSource.pitch());
    beep.setMute(panelSource.mute());
    beep.setSpatialBlend(panelSource.spatialBlend());
    beep.setMinDistance(panelSource.minDistance());
    beep.setMaxDistance(panelSource.maxDistance());
    beep.setRolloffMode(panelSource.rolloffMode());
    beep.setClip(beepEnd);
    beep.play();
    // With a margin, so the mixer has rendered the last samples before the source goes.
    world().destroy(host, beepEnd.length() / std::max(beep.pitch(), 0.01f) + 0.1);
}

vt::Routine CountDownTime::closeAfterGo() {
    co_await vt::wait(0.5);
    if (CountDowntime) CountDowntime->setActive(false);
    if (audioSource) world().destroy(*audioSource);
    world().destroy(*this);
}

void CountDownTime::hold() {
    vt::VehicleController* controller = rcc.get();
    if (!controller) return;
    if (Break) {
        controller->throttleInput = 0;
        controller->brakeInput = 0;
    } else {
        controller->throttleInput = std::clamp(controller->throttleInput, 0.0f, 1.0f);
        controller->brakeInput = std::clamp(controller->brakeInput, 0.0f, 1.0f);
    }
}

}  // namespace game
