/*
 * Each frame adds the input axes and the pad buttons into one forward and one turn value for the
 * motor, or stops the motor while the level is not running. start fills an empty motor handle and
 * looks up the gameplay controller; with no motor found, update does nothing.
 */
#include "game/missions/DudeWalk.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/CharacterMotor.hpp"
#include "platform/ui/Button.hpp"

namespace game {

void DudeWalk::declare(vt::TypeDecl<DudeWalk>& d) {
    VT_FIELD(d, motor);
    VT_FIELD(d, forwardButton);
    VT_FIELD(d, backButton);
    VT_FIELD(d, leftButton);
    VT_FIELD(d, rightButton);
}
VT_DEFINE_TYPE(DudeWalk)

namespace {
// An empty, hidden or disabled button counts as 0, so opposite buttons can simply be subtracted:
// forward and back held together give 1 - 1 = 0.
float held(const vt::Handle<vt::Button>& b) { return b && b->isActiveAndEnabled() && b->held() ? 1.0f : 0.0f; }
}  // namespace

void DudeWalk::start() {
    if (!motor) motor = getComponent<vt::CharacterMotor>();
    gamePlay_ = world().findFirst<TruckGamePlay>();
}

bool DudeWalk::levelRunning() {
    // Outside a level (a test scene, the showroom) the walker just walks.
    const TruckGamePlay* gp = gamePlay_.get();
    return !gp || (gp->gameStart && !gp->levelOver());
}

void DudeWalk::update() {
    vt::CharacterMotor* legs = motor.get();
    if (!legs) return;
    if (!levelRunning()) {
        // move is not called on this path, so the stop keeps the last walk order from outliving
        // the level.
        legs->stop();
        return;
    }
    const auto* input = world().findService<vt::Input>();
    // Without an input service the pad still works alone. The sum is not clamped here: an axis at
    // 1 plus the held button passes 2.
    const float forward = (input ? input->getAxis("Vertical") : 0.0f) + held(forwardButton) - held(backButton);
    const float turn = (input ? input->getAxis("Horizontal") : 0.0f) + held(rightButton) - held(leftButton);
    legs->move(forward, turn);
}

void DudeWalk::onDisable() {
    // Out of the vehicle again, the walker stands until asked to walk.
    if (vt::CharacterMotor* legs = motor.get()) legs->stop();
}

}  // namespace game
