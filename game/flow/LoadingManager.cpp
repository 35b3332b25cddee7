#include "game/flow/LoadingManager.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/AsyncLoad.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Slider.hpp"

namespace game {

namespace {
// Past this the load is far enough along for the new scene to take over.
constexpr float kActivateFrom = 0.8f;
}  // namespace

void LoadingManager::declare(vt::TypeDecl<LoadingManager>& d) {
    VT_FIELD(d, LevelName);
    VT_FIELD(d, loadingSlider);
    VT_FIELD(d, num);
    VT_METHOD(d, startLoading);
    VT_METHOD(d, ActivateScene);
}
VT_DEFINE_TYPE(LoadingManager)

void LoadingManager::start() { startLoading(); }

void LoadingManager::startLoading() {
    asyncOper = &world().service<vt::SceneManager>().loadSceneAsync(LevelName);
    asyncOper->allowSceneActivation = false;
}

void LoadingManager::update() {
    if (!asyncOper) return;
    if (loadingSlider) loadingSlider->setValue(asyncOper->progress());
    if (asyncOper->progress() > kActivateFrom) ActivateScene();
}

void LoadingManager::ActivateScene() {
    if (asyncOper) asyncOper->allowSceneActivation = true;
}

}  // namespace game
