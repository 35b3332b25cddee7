#include "game/flow/GameObjectsForcFullyEnable.hpp"

#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"

namespace game {

void GameObjectsForcFullyEnable::declare(vt::TypeDecl<GameObjectsForcFullyEnable>& d) {
    VT_FIELD(d, ObjectsToEnable);
    VT_METHOD(d, Enables);
}
VT_DEFINE_TYPE(GameObjectsForcFullyEnable)

void GameObjectsForcFullyEnable::awake() { invoke("Enables", kDelay); }

void GameObjectsForcFullyEnable::Enables() {
    // An entry destroyed in the meantime is skipped; the rest still come on.
    for (const vt::Handle<vt::Object>& o : ObjectsToEnable)
        if (o) o->setActive(true);
}

}  // namespace game
