#include "game/flow/FIrstSceneLoader.hpp"

#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace game {

void FIrstSceneLoader::declare(vt::TypeDecl<FIrstSceneLoader>& d) {
    VT_FIELD(d, waitTime);
    VT_METHOD(d, LoadScene);
}
VT_DEFINE_TYPE(FIrstSceneLoader)

void FIrstSceneLoader::start() { invoke("LoadScene", waitTime); }

void FIrstSceneLoader::LoadScene() { world().service<vt::SceneManager>().loadScene(1); }

}  // namespace game
