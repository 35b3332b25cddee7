/*
 * Lets one music object carry on between scenes: the first copy to start claims the static handle,
 * and later copies destroy their own object. update() then rechecks the active scene index to keep
 * or drop the object.
 */
#include "game/sound/MusicManager.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/SceneManager.hpp"

namespace game {

vt::Handle<MusicManager> MusicManager::instance;

void MusicManager::declare(vt::TypeDecl<MusicManager>& d) {
    d.resetStatics([] { instance.reset(); });
}
VT_DEFINE_TYPE(MusicManager)

void MusicManager::start() {
    // The music already playing goes on; this scene's copy leaves.
    if (instance && instance.get() != this && !instance->isDestroying()) {
        world().destroy(object());
        return;
    }
    // Also reached when the previous holder is already being destroyed, so this copy takes over.
    instance = this;
    if (auto* music = getComponent<vt::AudioSource>()) music->setGroup(vt::AudioGroup::Music);
}

void MusicManager::update() {
    const auto* scenes = world().findService<vt::SceneManager>();
    const int scene = scenes ? scenes->activeSceneIndex() : -1;
    if (scene == 0 || scene == 1) world().dontDestroyOnLoad(object());
    else world().destroy(object());
}

}  // namespace game
