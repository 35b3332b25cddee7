#include "game/missions/SnapShot.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

namespace {
// Pause holds the time scale at 0.0001; anything this low is a pause, not a slow motion.
constexpr float kPausedBelow = 0.01f;
}  // namespace

void SnapShot::declare(vt::TypeDecl<SnapShot>& d) {
    VT_FIELD(d, SnapShotEffect);
    VT_METHOD(d, SnapShotOn);
}
VT_DEFINE_TYPE(SnapShot)

void SnapShot::start() {
    if (SnapShotEffect) SnapShotEffect->setActive(false);
}

void SnapShot::SnapShotOn() {
    // Its slow motion would lift a pause while the pause panel is still up.
    if (time().timeScale < kPausedBelow) {
        vt::Log::info("SnapShot on " + object().path() + ": no snapshot while the game is paused");
        return;
    }
    // A second press would end the first one's slow motion in the middle of the second.
    if (running_) return;
    running_ = true;
    if (SnapShotEffect) SnapShotEffect->setActive(true);
    world().setTimeScale(kFirstScale);
    startRoutine(firstStage());
}

vt::Routine SnapShot::firstStage() {
    co_await vt::wait(kFirstWait);
    world().setTimeScale(kSecondScale);
    startRoutine(secondStage());
}

vt::Routine SnapShot::secondStage() {
    co_await vt::wait(kSecondWait);
    if (SnapShotEffect) SnapShotEffect->setActive(false);
    world().setTimeScale(1.0f);
    running_ = false;
}

}  // namespace game
