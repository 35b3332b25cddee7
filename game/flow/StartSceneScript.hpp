#pragma once
// The gameplay scene's intro cut-scene: its camera films for 9 s, and 2 s later the cut-scene's
// own object goes, at every start of the scene. carInitlisation() puts the chosen vehicle back on
// the level's start point (for an editor binding at the end of the shot).
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class TruckGamePlay;

class StartSceneScript : public vt::Behaviour {
    VT_TYPE(StartSceneScript)
public:
    static constexpr double kCameraSeconds = 9;
    static constexpr double kObjectSeconds = 2;  // after the camera is hidden

    vt::Handle<vt::Object> SceneCam;         // the cut-scene camera
    vt::Handle<TruckGamePlay> gamePlay;      // found by carInitlisation()

    void start() override;
    void HideCutSceneCamera();
    void HideCutSceneObject();
    void carInitlisation();

private:
    vt::Routine cutScene();
};

}  // namespace game
