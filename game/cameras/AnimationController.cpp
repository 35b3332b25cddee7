/*
 * Gives the object's animator a Direction of -1 once at start; without an animator it logs a
 * warning naming the object and does nothing else.
 */
#include "game/cameras/AnimationController.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/render/Animator.hpp"

namespace game {

void AnimationController::declare(vt::TypeDecl<AnimationController>& d) { VT_METHOD(d, ReverseAnimation); }
VT_DEFINE_TYPE(AnimationController)

void AnimationController::start() {
    auto* animator = getComponent<vt::Animator>();
    if (!animator) {
        vt::Log::warning("AnimationController on " + object().path() + ": no animator to set Direction on");
        return;
    }
    animator->setFloat("Direction", -1);
}

}  // namespace game
