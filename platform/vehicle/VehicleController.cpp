/*
 * Ties a car to its world and turns the player's devices into the inputs that drive it. While
 * enabled, the car is registered with the VehicleSystem, which runs readPlayerControls,
 * applyForces and afterStep in that order each physics step. The first writes the public input
 * fields, the second turns them into forces and the third refreshes the readouts. The Bullet
 * vehicle and the cached lookups live in drive_, shared by all three.
 */
#include "platform/vehicle/VehicleController.hpp"

#include <algorithm>

#include "platform/audio/AudioSource.hpp"
#include "platform/core/TypeDecl.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Image.hpp"
#include "platform/vehicle/DrivingControls.hpp"
#include "platform/vehicle/detail/VehicleDrive.hpp"
#include "platform/vehicle/detail/VehicleSystem.hpp"

namespace vt {

int VehicleController::mobileControlMode = 0;

// Constructor and destructor sit here because the header only forward-declares Drive, and
// unique_ptr needs the complete type to delete it.
VehicleController::VehicleController() : drive_(std::make_unique<Drive>()) {}
VehicleController::~VehicleController() = default;

void VehicleController::onEnable() { world().service<VehicleSystem>().add(*this); }

void VehicleController::onDisable() {
    // A missing system is tolerated, so the teardown below still runs.
    if (auto* s = world().findService<VehicleSystem>()) s->remove(*this);
    drive_->teardown();
    speed = 0;
    engineRpm = 0;
}

Rigidbody* VehicleController::body() const { return getComponent<Rigidbody>(); }

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body();
    // The projection gives the sign: reversing at 10 m/s reads -10, and a pure sideways slide
    // reads 0.
    return rb ? dot(rb->velocity(), transform().forward()) : 0.0f;
}

bool VehicleController::grounded() const {
    if (!drive_->vehicle) return false;
    // These flags are copied from the wheels in afterStep, so the answer dates from the last step.
    // One touching wheel is enough.
    for (bool down : drive_->inContact)
        if (down) return true;
    return false;
}

// Only the handles change here: afterStep notices the new objects and records their rest rotation,
// but the suspension points stay put until applyForces next rebuilds the vehicle.
void VehicleController::setWheelModels(Handle<Object> fl, Handle<Object> fr, Handle<Object> rl, Handle<Object> rr) {
    frontLeftWheel = fl;
    frontRightWheel = fr;
    rearLeftWheel = rl;
    rearRightWheel = rr;
}

// Keyboard (arrows or WASD through the axes, Space handbrake, Left Shift nitro), gamepad (the
// axes), and the on-screen controls of the current mode.
void VehicleController::readPlayerControls() {
    // Leaves the inputs untouched, so values written by an AI or the game stand.
    if (!isPlayerControlled) return;
    if (!canControl) {
        throttleInput = brakeInput = steerInput = handbrakeInput = 0;
        nitroHeld = false;
        // Boost multiplies the engine force, so its neutral value is 1, not 0.
        boostInput = 1;
        return;
    }
    Drive& d = *drive_;
    const Input* in = world().findService<Input>();
    // The controls are looked up again at most once a second while there are none.
    DrivingControls* dc = d.controls.get();
    if ((!dc || !dc->isActiveAndEnabled()) && time().time - d.controlsLookedUp >= 1.0) {
        d.controlsLookedUp = time().time;
        dc = world().findFirst<DrivingControls>();
        d.controls = dc;
    }
    if (dc && !dc->isActiveAndEnabled()) dc = nullptr;
    const float vertical = in ? in->getAxis("Vertical") : 0.0f;
    const float horizontal = in ? in->getAxis("Horizontal") : 0.0f;
    // One axis feeds both pedals: -0.4 gives throttle 0 and brake 0.4. A held gas button adds 1,
    // and the clamp holds the sum to 1.
    throttleInput = clampv(std::max(vertical, 0.0f) + (dc && dc->gasHeld() ? 1.0f : 0.0f), 0.0f, 1.0f);
    brakeInput = clampv(std::max(-vertical, 0.0f) + (dc && dc->brakeHeld() ? 1.0f : 0.0f), 0.0f, 1.0f);
    steerInput = clampv(horizontal + (dc ? dc->steer(in) : 0.0f), -1.0f, 1.0f);
    handbrakeInput = in && in->getKey("Space") ? 1.0f : 0.0f;
    nitroHeld = (in && in->getKey("Left Shift")) || (dc && dc->nitroHeld());
    const Image* gauge = nitroGauge.get();
    // With a gauge its fill alone decides and nitroSupply is ignored.
    const bool supply = gauge ? gauge->fillAmount() > 0 : nitroSupply > 0;
    // Above 1.5, applyForces also raises the top speed by a quarter, 180 to 225 km/h.
    boostInput = useNitro && nitroHeld && supply ? 2.5f : 1.0f;
}

void VehicleController::declare(TypeDecl<VehicleController>& d) {
    // Bounds of any road vehicle, well past the heaviest truck: past them the solver breaks up.
    VT_FIELD(d, mass).range(0, 100000);  // 0 keeps the rigid body's
    VT_FIELD(d, centerOfMassOffset);
    VT_FIELD(d, driveType);
    VT_FIELD(d, engineTorque).range(0, 100000);
    VT_FIELD(d, minEngineRpm);
    VT_FIELD(d, maxEngineRpm);
    VT_FIELD(d, torqueCurve);
    VT_FIELD(d, gearRatios);
    VT_FIELD(d, finalDrive);
    VT_FIELD(d, reverseRatio);
    VT_FIELD(d, maxSpeed).range(0, 1000);
    VT_FIELD(d, maxReverseSpeed).range(0, 1000);
    VT_FIELD(d, brakeTorque).range(0, 1000000);
    VT_FIELD(d, handbrakeTorque).range(0, 1000000);
    VT_FIELD(d, steerAngle);
    VT_FIELD(d, highSpeedSteerAngle);
    VT_FIELD(d, highSpeedSteerAngleAtSpeed);
    VT_FIELD(d, steerSpeed);
    VT_FIELD(d, wheelRadius).range(0, 5, true);
    VT_FIELD(d, suspensionRestLength).range(0, 5);
    VT_FIELD(d, suspensionStiffness);
    VT_FIELD(d, suspensionDamping);
    VT_FIELD(d, suspensionCompression);
    VT_FIELD(d, frictionSlip);
    VT_FIELD(d, handbrakeGrip);
    VT_FIELD(d, rollInfluence);
    VT_FIELD(d, downforce);
    // Used only with exactly four entries; otherwise applyForces falls back to the wheel models.
    VT_FIELD(d, wheelPositions);
    VT_FIELD(d, autoReverse);
    VT_FIELD(d, engineSound);
    VT_FIELD(d, engineSoundVolumeCap);
    VT_FIELD(d, minEnginePitch);
    VT_FIELD(d, maxEnginePitch);
    VT_FIELD(d, frontLeftWheel);
    VT_FIELD(d, frontRightWheel);
    VT_FIELD(d, rearLeftWheel);
    VT_FIELD(d, rearRightWheel);
    VT_FIELD(d, useNitro);
    VT_FIELD(d, nitroSupply);
    VT_FIELD(d, nitroConsumption);
    VT_FIELD(d, nitroGauge);
    VT_FIELD(d, boostEffect);
    VT_FIELD(d, isPlayerControlled);
    VT_FIELD(d, canControl);
    d.resetStatics([] { VehicleController::mobileControlMode = 0; });
}
VT_DEFINE_TYPE(VehicleController)

}  // namespace vt
