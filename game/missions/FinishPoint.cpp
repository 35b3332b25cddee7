/*
 * The player's entry sets off the immediate effects and a routine that paces the rest: one second
 * to the hold, three more to the message, 1 + 3 = 4 s. The routine tests each handle when it needs
 * it, so an object gone during a wait is passed over.
 */
#include "game/missions/FinishPoint.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Button.hpp"

namespace game {

void FinishPoint::declare(vt::TypeDecl<FinishPoint>& d) {
    VT_FIELD(d, GamePlay, true);
    VT_FIELD(d, finishcamera, true);
    VT_FIELD(d, PlayerCar);
    VT_FIELD(d, BrakButton, true);
    VT_FIELD(d, Particals, true);
}
VT_DEFINE_TYPE(FinishPoint)

void FinishPoint::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (Particals) Particals->setActive(true);
    PlayerCar = &other.object();
    // The brake is applied through the on-screen button, and nothing here releases it.
    if (BrakButton)
        if (auto* brake = BrakButton->getComponent<vt::Button>()) brake->setHeld(true);
    startRoutine(finish());
    if (auto* source = getComponent<vt::AudioSource>()) source->play();
}

vt::Routine FinishPoint::finish() {
    if (finishcamera) finishcamera->setActive(true);
    co_await vt::wait(1.0);
    // The second before this lets the brake slow the car; a kinematic body then no longer answers
    // to forces.
    if (PlayerCar)
        if (auto* body = PlayerCar->getComponent<vt::Rigidbody>()) body->setKinematic(true);
    co_await vt::wait(3.0);
    if (GamePlay) sendMessage(*GamePlay, "JeepGameCompleted");
}

}  // namespace game
