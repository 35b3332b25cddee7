#pragma once
// Who owns the primary pointer's drag. A drag that starts on a UI control (a pedal, the map
// frame, a button) belongs to the UI for its whole length: sliding off the control onto the scene
// must not swing the camera. A drag that starts on the scene is the camera's, and still pauses
// while the pointer is over UI.
namespace vt {
class World;
}

namespace game::cameras {

class PointerDrag {
public:
    // Call once a frame, before reading whether the camera may turn.
    void track(vt::World& world);
    // The pointer is held on the scene and not over UI now.
    bool turnsCamera(vt::World& world) const;
    bool held() const { return held_; }

private:
    bool held_ = false;
    bool startedOnUi_ = false;
};

}  // namespace game::cameras
