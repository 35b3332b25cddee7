/*
 * awake either switches this object off, when another level is selected, or sets the scene and
 * schedules two calls by name, Move and OriginalObjectsEnable. The second ends the scene by
 * swapping the actors and their camera for the play objects.
 */
#include "game/missions/InitialObjectOfLev3.hpp"

#include "game/cameras/MoveScript.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

void InitialObjectOfLev3::declare(vt::TypeDecl<InitialObjectOfLev3>& d) {
    VT_FIELD(d, InitialCam);
    VT_FIELD(d, ObjectsToHideFirst);
    VT_FIELD(d, FightingObjects);
    VT_FIELD(d, MoveScript);
    VT_METHOD(d, Move);
    VT_METHOD(d, OriginalObjectsEnable);
}
VT_DEFINE_TYPE(InitialObjectOfLev3)

void InitialObjectOfLev3::awake() {
    // This test comes before any hiding or scheduling, so on other levels the play objects are
    // left as they were.
    if (world().service<vt::Settings>().get(keys::SelectedTask) != kLevel) {
        object().setActive(false);
        return;
    }
    invoke("Move", kMoveAfter);
    for (auto& o : ObjectsToHideFirst)
        if (o) o->setActive(false);
    if (FightingObjects) FightingObjects->setActive(true);
    if (InitialCam) InitialCam->setActive(true);
    invoke("OriginalObjectsEnable", kSceneLength);
}

void InitialObjectOfLev3::Move() {
    if (MoveScript) MoveScript->Move();
}

void InitialObjectOfLev3::OriginalObjectsEnable() {
    // Play begins at normal speed, whatever time scale was in force.
    world().setTimeScale(1);
    // Every listed object comes on, even one that was already off before awake hid the list.
    for (auto& o : ObjectsToHideFirst)
        if (o) o->setActive(true);
    if (FightingObjects) FightingObjects->setActive(false);
    if (InitialCam) InitialCam->setActive(false);
    object().setActive(false);
}

}  // namespace game
