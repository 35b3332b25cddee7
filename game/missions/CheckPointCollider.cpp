/*
 * Checks the speed of a passing player vehicle and, if it is fast enough, slows the game's time
 * scale, plays the sound and may switch to the camera shot. A routine then restores normal time
 * after the celebration and destroys the gate.
 */
#include "game/missions/CheckPointCollider.hpp"


#include "game/services/Accessibility.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Numbers.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace game {

void CheckPointCollider::declare(vt::TypeDecl<CheckPointCollider>& d) {
    VT_FIELD(d, Particals);
    VT_FIELD(d, SnapShotTime);
    VT_FIELD(d, celebrationTime);
    VT_FIELD(d, SnapChatCamera);
}
VT_DEFINE_TYPE(CheckPointCollider)

namespace {
std::string shortest(float v) { return vt::numberText(v); }
}  // namespace

void CheckPointCollider::start() {
    if (Particals) Particals->setActive(false);
}

void CheckPointCollider::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    auto* vehicle = other.object().getComponent<vt::VehicleController>();
    if (!vehicle) return;
    const float speed = vehicle->speed;
    // Exactly 100 passes. Writing the test as a negated comparison also turns away a speed that is
    // not a number.
    if (!(speed >= kGateSpeed)) return;  // stays armed for a faster pass
    world().setTimeScale(kSlowMotionScale);
    // With reduced motion the driving view stays: no cut-away swings in.
    if (SnapChatCamera && !accessibility::isOn(world(), accessibility::ReducedMotion)) SnapChatCamera->setActive(true);
    if (auto* source = getComponent<vt::AudioSource>()) source->play();
    startRoutine(slowMotion());
    vt::Log::info("Speed = " + shortest(speed));
}

// The wait runs on scaled time: a celebrationTime of 1 at scale 0.7 lasts about 1.43 real seconds.
// The time scale must be restored before the gate is destroyed, since this routine is what ends
// the slow motion.
vt::Routine CheckPointCollider::slowMotion() {
    co_await vt::wait(celebrationTime);
    world().setTimeScale(1.0f);
    if (Particals) Particals->setActive(false);
    if (auto* source = getComponent<vt::AudioSource>()) source->stop();
    world().destroy(object());
}

}  // namespace game
