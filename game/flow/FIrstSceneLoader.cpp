#include "game/flow/FIrstSceneLoader.hpp"

#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace game {

void FIrstSceneLoader::declare(vt::TypeDecl<FIrstSceneLoader>& d) {
    VT_FIELD(d, waitTime);
    VT_METHOD(d, LoadScene);
}
VT_DEFINE_TYPE(FIrstSceneLoader)

void FIrstSceneLoader::start() {
    // A NaN wait would never come due and leave the player on the splash for good.
    if (!std::isfinite(waitTime) || waitTime < 0) {
        vt::Log::warning("FIrstSceneLoader on " + object().path() + ": waitTime " + std::to_string(waitTime) +
                         " is not a finite number of seconds from 0; the next scene loads at once");
        waitTime = 0;
    }
    invoke("LoadScene", waitTime);
}

void FIrstSceneLoader::LoadScene() {
    // A binding pressed while the timed hand-over is already under way loads nothing twice.
    if (loading_) return;
    loading_ = world().service<vt::SceneManager>().loadScene(kNextScene);
    if (loading_) cancelInvoke("LoadScene");
}

}  // namespace game
