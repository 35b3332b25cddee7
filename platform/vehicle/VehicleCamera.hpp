#pragma once
// The driving camera: a rig tagged "RCC_Camera" whose child "RCCMainCamera" (tagged
// "MainCamera") holds the camera. The rig follows the player's vehicle smoothly; C cycles the
// views (chase, far chase, bumper, top). The field of view rests at 60 and eases back there.
// The chase views stand back and up by the vehicle's own size, trail it by a bounded lag at any
// speed, and come in front of a wall or a building that would hide the car.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {

class Camera;
class VehicleController;
class World;

class VehicleCamera : public Behaviour {
    VT_TYPE(VehicleCamera)
public:
    enum View { Chase, FarChase, Bumper, Top, ViewCount };

    Handle<VehicleController> target;  // empty: the car of the object tagged "Player"
    Handle<Camera> camera;             // empty: the camera on the child "RCCMainCamera"
    float distance = 6.5f;
    float height = 2.3f;
    float followSpeed = 8;     // how fast the rig closes on its place, per second
    float turnSpeed = 5;       // how fast it turns to the car's heading, per second
    float restFieldOfView = 60;
    float fieldOfViewReturn = 30;  // degrees a second back towards the resting view
    bool steadyView = false;   // holds the view at rest: nothing widens it for a frame (nitro)
    float bumperGap = 0.4f;    // bumper view: metres ahead of the car's nose, past the near plane
    float maxLag = 0.2f;       // chase views: the most the rig trails its place, as a share of its distance
    float wallGap = 0.35f;     // radius of the sphere cast from the car that keeps the view out of walls
    int view = Chase;

    void cycleView() { view = (view + 1) % ViewCount; }
    // Snaps onto the target at once (after a respawn).
    void snap();

    void start() override;
    void lateUpdate() override;

    // Builds the rig and its camera, tagged and named as the game expects.
    static Object& create(World& world);

private:
    VehicleController* findTarget();
    void place(float blend);
    // The car's drawn body in its own frame, measured once per car.
    struct Body {
        float nose = 0, tail = 0, top = 0;
    };
    const Body& bodyOf(VehicleController& car);
    // Pulls a chase view in along the line from the car until nothing solid stands between.
    Vec3 clearOfWalls(Vec3 from, Vec3 want) const;

    HandleId measured_{};
    Body body_;
};

}  // namespace vt
