/*
 * Keeps the start-line particles off until StartEvent is called, then shows them with the sound
 * and lets a routine end both.
 */
#include "game/missions/CheckPointStart.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void CheckPointStart::declare(vt::TypeDecl<CheckPointStart>& d) {
    VT_FIELD(d, Particals);
    VT_FIELD(d, celebrationTime);
    VT_METHOD(d, StartEvent);
}
VT_DEFINE_TYPE(CheckPointStart)

void CheckPointStart::start() {
    if (Particals) Particals->setActive(false);
}

void CheckPointStart::StartEvent() {
    if (Particals) Particals->setActive(true);
    if (auto* source = getComponent<vt::AudioSource>()) source->play();
    startRoutine(celebrate());
}

vt::Routine CheckPointStart::celebrate() {
    co_await vt::wait(celebrationTime);
    if (Particals) Particals->setActive(false);
    if (auto* source = getComponent<vt::AudioSource>()) source->stop();
    // The extra second follows the celebration: with celebrationTime at 1, the marker goes about
    // two seconds after StartEvent.
    world().destroy(object(), 1.0);
}

}  // namespace game
