#include "flow/FIrstSceneLoader.hpp"

#include "core/TypeDecl.hpp"
#include "core/World.hpp"
#include "scene/SceneManager.hpp"

namespace game {

void FIrstSceneLoader::declare(vt::TypeDecl<FIrstSceneLoader>& d) {
    d.field("waitTime", &FIrstSceneLoader::waitTime);
    d.method("LoadScene", &FIrstSceneLoader::LoadScene);
}
VT_DEFINE_TYPE(FIrstSceneLoader)

void FIrstSceneLoader::start() { invoke("LoadScene", waitTime); }

void FIrstSceneLoader::LoadScene() { world().service<vt::SceneManager>().loadScene(1); }

}  // namespace game
