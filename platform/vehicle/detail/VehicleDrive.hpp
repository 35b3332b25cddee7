#pragma once
// Private to the vehicle module: the Bullet raycast vehicle behind a VehicleController.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <deque>
#include <memory>

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace vt {

class Camera;
class DrivingControls;

// Wheel rays that see solids only (not triggers, not the car itself), through our filter groups.
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(btDynamicsWorld& world, const btCollisionObject* chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btDynamicsWorld& world_;
    const btCollisionObject* chassis_;
};

struct VehicleController::Drive {
    btDynamicsWorld* world = nullptr;
    btRigidBody* chassis = nullptr;
    std::unique_ptr<VehicleRaycaster> raycaster;
    btRaycastVehicle::btVehicleTuning tuning;
    std::unique_ptr<btRaycastVehicle> vehicle;
    Vec3 builtCom{};
    bool massApplied = false;

    // The visible wheels and their rotation relative to the car when they were bound.
    struct WheelModel {
        HandleId bound;
        Quat rest;
    };
    std::array<WheelModel, 4> models{};

    btVector3 lastCenter{0, 0, 0};
    bool haveLastCenter = false;
    // Which wheels touched the ground in the last step; read before the wheel models are placed,
    // since placing them clears Bullet's own contact flags.
    bool inContact[4] = {false, false, false, false};
    float steerDegrees = 0;
    int direction = 1;  // 1 forward, -1 reverse
    float shiftTimer = 0;
    std::deque<double> gaugeLookups;  // due times of the delayed re-lookups of the gauge
    Handle<Camera> mainCamera;
    Handle<DrivingControls> controls;
    double controlsLookedUp = -1;

    void teardown() {
        if (vehicle && world) world->removeAction(vehicle.get());
        vehicle.reset();
        raycaster.reset();
        chassis = nullptr;
    }
    ~Drive() { teardown(); }
};

}  // namespace vt
