#include "game/missions/PhotoController.hpp"

#include "game/missions/PhotosHander.hpp"
#include "game/missions/photoCameraHandle.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

namespace game {

void PhotoController::declare(vt::TypeDecl<PhotoController>& d) {
    VT_FIELD(d, PCH, true);
    VT_FIELD(d, camera, true);
    VT_FIELD(d, MainCamera, true);
    VT_FIELD(d, NextPhoto);
    VT_FIELD(d, isFinal);
    VT_FIELD(d, PH, true);
    VT_FIELD(d, gameplay, true);
    VT_METHOD(d, Reset);
}
VT_DEFINE_TYPE(PhotoController)

void PhotoController::start() {
    if (camera) camera->setActive(false);
}

void PhotoController::onTriggerEnter(vt::Collider& other) {
    vt::Log::info("Colliding");
    if (!other.object().compareTag("Player")) return;
    // The car leaving and coming back in during the slow motion must not take the photo twice:
    // a second Reset would count twice and complete the level twice.
    if (taken_) return;
    taken_ = true;
    vt::Log::info("Colliding 2");
    world().setTimeScale(kSlowMotionScale);
    if (PCH) PCH->playertrans = &other.object();
    if (camera) camera->setActive(true);
    if (MainCamera) MainCamera->setActive(true);
    invoke("Reset", kCaptureTime);
}

void PhotoController::Reset() {
    world().setTimeScale(1.0f);
    if (camera) camera->setActive(true);
    if (MainCamera) MainCamera->setActive(true);
    world().destroy(object(), 0.2);
    if (NextPhoto) NextPhoto->setActive(true);
    if (isFinal && gameplay) sendMessage(*gameplay, "JeepGameCompleted");
    if (PH) PH->UpdateTargetCount();
}

}  // namespace game
