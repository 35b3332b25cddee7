#include "game/missions/ObjectController.hpp"

#include "game/missions/ObjectsHander.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void ObjectController::declare(vt::TypeDecl<ObjectController>& d) {
    VT_FIELD(d, NextObject);
    VT_FIELD(d, TruckGamePlayHandler);
    VT_FIELD(d, isFinalObj);
    VT_FIELD(d, objHandler, true);
    VT_FIELD(d, Tick, true);
}
VT_DEFINE_TYPE(ObjectController)

void ObjectController::start() {
    if (Tick) Tick->object().setActive(false);
    if (isFinalObj && !TruckGamePlayHandler)
        vt::Log::error("ObjectController on " + object().path() +
                       ": the final target has no TruckGamePlayHandler");
    if (!isFinalObj && !NextObject)
        vt::Log::error("ObjectController on " + object().path() +
                       ": a target that is not final has no NextObject");
}

void ObjectController::onTriggerEnter(vt::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // The target goes 0.3 s later; the car rocking across its edge meanwhile must not count it
    // twice, nor complete the level twice.
    if (reached_) return;
    reached_ = true;
    if (Tick) Tick->object().setActive(true);
    if (isFinalObj) {
        if (TruckGamePlayHandler) sendMessage(*TruckGamePlayHandler, "JeepGameCompleted");
    } else if (NextObject) {
        NextObject->setActive(true);
        vt::Log::info("NextObject " + NextObject->name());
    } else {
        // Nothing to hand over to: the chain stops here, counted.
        vt::Log::warning("ObjectController on " + object().path() + ": no NextObject to switch on");
    }
    if (objHandler) objHandler->UpdateTargetCount();
    world().destroy(object(), kGoneAfter);
}

}  // namespace game
