#pragma once
// The environment dialog: the green or mountain variant opens the level list, the snow variant
// plays the snow level; closing it goes back to the showroom.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class JeepEnvSelection : public vt::Behaviour {
    VT_TYPE(JeepEnvSelection)
public:
    static constexpr int kSnowLevel = 14;

    vt::Handle<vt::Object> GreenEnv;  // not read
    vt::Handle<vt::Object> SnowEnv;   // not read
    vt::Handle<vt::Object> AutoSelection;
    vt::Handle<vt::Object> SelectionScene;
    vt::Handle<vt::Object> RotationObj;
    vt::Handle<vt::Object> LoadingSpine;
    vt::Handle<vt::Object> LevelSelection;
    vt::Handle<vt::Object> VehicleSelection3D;

    void start() override;

    void GreenEnvSelectButtonOnClick();
    void SnowEnvSelectButtonOnClick();
    void MountainSelection();
    void CloseDialogue();
};

}  // namespace game
