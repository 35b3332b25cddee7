/*
 * A background load is started with its activation held, then followed from two places. The update
 * reports its progress each frame, while the routine waits for its end to log a failure. Passing
 * the threshold only lifts the hold, and the scene manager makes the change. They share asyncOper,
 * which is null until startLoading has run.
 */
#include "game/flow/LoadingManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/AsyncLoad.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Slider.hpp"

namespace game {

void LoadingManager::declare(vt::TypeDecl<LoadingManager>& d) {
    VT_FIELD(d, LevelName).sceneName();
    VT_FIELD(d, loadingSlider);
    VT_FIELD(d, num);
    VT_METHOD(d, startLoading);
    VT_METHOD(d, ActivateScene);
}
VT_DEFINE_TYPE(LoadingManager)

void LoadingManager::start() { startLoading(); }

void LoadingManager::startLoading() {
    // A second start while the first load runs would drop that load and begin again from 0.
    if (asyncOper && !asyncOper->isDone()) {
        vt::Log::warning("LoadingManager on " + object().path() + ": \"" + LevelName + "\" is already loading");
        return;
    }
    asyncOper = &world().service<vt::SceneManager>().loadSceneAsync(LevelName);
    // Set before any progress is reported, so the scene waits until ActivateScene releases it.
    asyncOper->allowSceneActivation = false;
    startRoutine(loadRoutine());
}

vt::Routine LoadingManager::loadRoutine() {
    while (asyncOper && !asyncOper->isDone()) co_await vt::wait(0);
    // The scene manager has said why; this says where the player is left.
    if (asyncOper && asyncOper->failed())
        vt::Log::error("LoadingManager on " + object().path() + ": \"" + LevelName +
                       "\" did not load; the loading screen stays");
}

void LoadingManager::update() {
    // After a failure the bar keeps its last value and the hold is not lifted from here.
    if (asyncOper && !asyncOper->failed()) progressUpdate(asyncOper->progress());
}

void LoadingManager::progressUpdate(float progress) {
    if (loadingSlider) loadingSlider->setValue(progress);
    // Later frames past the threshold call this again, which just sets the same flag to true once
    // more.
    if (progress > kActivateAbove) ActivateScene();
}

void LoadingManager::ActivateScene() {
    if (asyncOper) asyncOper->allowSceneActivation = true;
}

}  // namespace game
