#include "game/flow/LoadingSpin.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace game {

void LoadingSpin::declare(vt::TypeDecl<LoadingSpin>& d) {
    VT_FIELD(d, interval);
    VT_FIELD(d, speed);
    VT_FIELD(d, waitTime);
}
VT_DEFINE_TYPE(LoadingSpin)

void LoadingSpin::update() {
    if (waitTime > interval) {
        vt::Transform& t = object().transform();
        const vt::Vec3 p = t.localPosition();
        if (p.x >= 0) {
            // One request: asking again every step would only drop and restart the same load,
            // or repeat a refusal every half second.
            if (!loading_) {
                loading_ = true;
                world().service<vt::SceneManager>().loadScene(kGameplayScene);
            }
        } else {
            t.setLocalPosition({p.x + speed, p.y, p.z});
        }
        waitTime = 0;
    }
    waitTime += time().deltaTime();
}

}  // namespace game
