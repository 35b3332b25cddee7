/*
 * Hands button arguments on to the application and scene services, keeping no state of its own.
 */
#include "game/menus/SocailManager.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/AppServices.hpp"

namespace game {

void SocailManager::declare(vt::TypeDecl<SocailManager>& d) {
    VT_METHOD(d, openThisLink);
    VT_METHOD(d, gotoLevel);
    VT_METHOD(d, quitGame);
}
VT_DEFINE_TYPE(SocailManager)

void SocailManager::openThisLink(std::string link) { world().service<vt::AppServices>().openLink(link); }

void SocailManager::gotoLevel(std::string levelName) {
    // An empty name is stopped before the scene manager sees it, and the logged object path shows
    // which object has the button argument missing.
    if (levelName.empty()) {
        vt::Log::error("SocailManager on " + object().path() + ": gotoLevel has no scene name");
        return;
    }
    world().service<vt::SceneManager>().loadScene(levelName);
}

void SocailManager::quitGame() { world().service<vt::AppServices>().quit(); }

}  // namespace game
