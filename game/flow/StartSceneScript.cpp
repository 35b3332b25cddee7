/*
 * One routine, begun in start, times the whole cut-scene. It calls the same hiding methods that
 * are registered by name, so either can also be called from outside the timing. carInitlisation
 * stands apart from the routine and only needs a gameplay controller in the scene.
 */
#include "game/flow/StartSceneScript.hpp"

#include "game/play/TruckGamePlay.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

void StartSceneScript::declare(vt::TypeDecl<StartSceneScript>& d) {
    VT_FIELD(d, SceneCam, true);
    VT_METHOD(d, HideCutSceneCamera);
    VT_METHOD(d, HideCutSceneObject);
    VT_METHOD(d, carInitlisation);
}
VT_DEFINE_TYPE(StartSceneScript)

void StartSceneScript::start() {
    if (SceneCam) SceneCam->setActive(true);
    startRoutine(cutScene());
}

vt::Routine StartSceneScript::cutScene() {
    co_await vt::wait(kCameraSeconds);
    HideCutSceneCamera();
    // Counted from the camera's hiding, so the object goes 9 + 2 = 11 s after the start.
    co_await vt::wait(kObjectSeconds);
    HideCutSceneObject();
}

void StartSceneScript::HideCutSceneCamera() {
    if (SceneCam) SceneCam->setActive(false);
}

void StartSceneScript::HideCutSceneObject() { object().setActive(false); }

void StartSceneScript::carInitlisation() {
    // Searched anew on each call; if none is found the handle is left empty and no vehicle is
    // moved.
    gamePlay = world().findFirst<TruckGamePlay>();
    if (!gamePlay) {
        vt::Log::warning("StartSceneScript on " + object().path() + ": no gameplay controller in the scene");
        return;
    }
    gamePlay->InitRickShaw();
}

}  // namespace game
