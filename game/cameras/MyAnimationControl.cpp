/*
 * Enables this object's animator when a collider on an object tagged Player enters the trigger,
 * and ignores other colliders. If there is no animator, each such entry logs a warning.
 */
#include "game/cameras/MyAnimationControl.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Animator.hpp"

namespace game {

void MyAnimationControl::declare(vt::TypeDecl<MyAnimationControl>&) {}
VT_DEFINE_TYPE(MyAnimationControl)

void MyAnimationControl::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (auto* animator = getComponent<vt::Animator>())
        animator->setEnabled(true);
    else
        vt::Log::warning("MyAnimationControl on " + object().path() + ": no animator to start");
}

}  // namespace game
