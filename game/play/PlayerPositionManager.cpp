/*
 * Reduces the play scene to the level held in the static currentLevel. Item groups and maps of
 * other levels are destroyed, while their start markers are only deactivated, and the player
 * holder takes over the position and rotation of the chosen marker. All three lists are indexed by
 * the same 0-based level number.
 */
#include "game/play/PlayerPositionManager.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"

namespace game {

int PlayerPositionManager::currentLevel = 0;

void PlayerPositionManager::declare(vt::TypeDecl<PlayerPositionManager>& d) {
    VT_FIELD(d, playerPositions);
    VT_FIELD(d, levelItems);
    VT_FIELD(d, maps);
    VT_FIELD(d, playerHolder);
    VT_FIELD(d, num);
    VT_METHOD(d, showHideLevelItems);
    VT_METHOD(d, showMap);
    VT_METHOD(d, setPlayerPosition);
    // The static outlives each instance, so the type supplies its own way back to level 0.
    d.resetStatics([] { PlayerPositionManager::currentLevel = 0; });
}
VT_DEFINE_TYPE(PlayerPositionManager)

namespace {
// Keeps element `keep` of `objects` shown and destroys every other one.
void keepOnly(vt::World& world, std::vector<vt::Handle<vt::Object>>& objects, int keep) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        vt::Object* o = objects[i].get();
        if (!o) continue;
        // If no index equals `keep`, nothing is kept: with ten objects, a `keep` of 10 destroys
        // them all.
        if (int(i) == keep)
            o->setActive(true);
        else
            world.destroy(*o);
    }
}
}  // namespace

void PlayerPositionManager::start() {
    const int n = currentLevel;
    // The negative test comes first because the cast would turn -1 into a huge index. This only
    // warns; the calls below still run.
    if (n < 0 || std::size_t(n) >= levelItems.size() || std::size_t(n) >= maps.size())
        vt::Log::warning("PlayerPositionManager on " + object().path() + ": level " + std::to_string(n) +
                         " is not one of this scene's levels; the scene has no level to play");
    showHideLevelItems(n);
    showMap(n);
    if (playerHolder) setPlayerPosition(n);
}

void PlayerPositionManager::showHideLevelItems(int n) { keepOnly(world(), levelItems, n); }

void PlayerPositionManager::showMap(int n) { keepOnly(world(), maps, n); }

void PlayerPositionManager::setPlayerPosition(int n) {
    for (std::size_t i = 0; i < playerPositions.size(); ++i) {
        vt::Object* marker = playerPositions[i].get();
        if (!marker) continue;
        // The chosen marker is only read, never activated or hidden. If it is missing, the player
        // stays where the scene put it.
        if (int(i) == n) {
            if (playerHolder) {
                playerHolder->transform().setPositionAndRotation(marker->transform().position(),
                                                                 marker->transform().rotation());
            }
        } else {
            marker->setActive(false);
        }
    }
}

}  // namespace game
