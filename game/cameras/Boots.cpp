/*
 * Sets a fixed field of view on the camera tagged MainCamera when onpointer is called, and returns
 * before the lookup if reduced motion is on.
 */
#include "game/cameras/Boots.hpp"

#include "game/services/Accessibility.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"

namespace game {

void Boots::declare(vt::TypeDecl<Boots>& d) {
    VT_METHOD(d, onpointer);
    VT_METHOD(d, downpointer);
}
VT_DEFINE_TYPE(Boots)

void Boots::onpointer() {
    if (accessibility::isOn(world(), accessibility::ReducedMotion)) return;
    vt::Object* holder = world().findWithTag("MainCamera");
    vt::Camera* camera = holder ? holder->getComponent<vt::Camera>() : nullptr;
    // Covers both cases: no object with the tag, and a tagged object without a camera component.
    if (!camera) {
        vt::Log::warning("Boots on " + object().path() + ": no camera tagged MainCamera to widen");
        return;
    }
    camera->fieldOfView = kWideView;
}

}  // namespace game
