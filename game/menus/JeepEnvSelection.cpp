/*
 * Switches menu objects on and off and stores the choice that goes with them. The start step hides
 * the showroom objects and the level list; the environment buttons then lead to that list or to
 * LoadingSpine, and CloseDialogue brings the showroom back.
 */
#include "game/menus/JeepEnvSelection.hpp"

#include "game/menus/detail/MenuKit.hpp"
#include "game/services/StoredKeys.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/settings/Settings.hpp"

namespace game {

using namespace menukit;

void JeepEnvSelection::declare(vt::TypeDecl<JeepEnvSelection>& d) {
    VT_FIELD(d, GreenEnv);
    VT_FIELD(d, SnowEnv);
    VT_FIELD(d, AutoSelection);
    VT_FIELD(d, SelectionScene);
    VT_FIELD(d, RotationObj);
    VT_FIELD(d, LoadingSpine);
    VT_FIELD(d, LevelSelection);
    VT_FIELD(d, VehicleSelection3D);
    VT_METHOD(d, GreenEnvSelectButtonOnClick);
    VT_METHOD(d, SnowEnvSelectButtonOnClick);
    VT_METHOD(d, MountainSelection);
    VT_METHOD(d, CloseDialogue);
}
VT_DEFINE_TYPE(JeepEnvSelection)

void JeepEnvSelection::start() {
    for (const auto* o : {&LevelSelection, &SelectionScene, &RotationObj, &VehicleSelection3D}) setActive(*o, false);
}

void JeepEnvSelection::GreenEnvSelectButtonOnClick() { setActive(LevelSelection, true); }

void JeepEnvSelection::SnowEnvSelectButtonOnClick() {
    // The snow variant skips the level list, so its level is stored directly, before LoadingSpine
    // shows.
    world().service<vt::Settings>().set(keys::SelectedTask, kSnowLevel);
    setActive(LoadingSpine, true);
}

void JeepEnvSelection::MountainSelection() {
    world().service<vt::Settings>().set(keys::Jungle, 2);
    setActive(LevelSelection, true);
}

void JeepEnvSelection::CloseDialogue() {
    // Turning its own object off does not end the method: the three below still go on, two of
    // which start had hidden.
    object().setActive(false);
    setActive(AutoSelection, true);
    setActive(RotationObj, true);
    setActive(VehicleSelection3D, true);
}

}  // namespace game
