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
#include "platform/vehicle/VehicleSystem.hpp"

namespace vt {

int VehicleController::mobileControlMode = 0;

VehicleController::VehicleController() : drive_(std::make_unique<Drive>()) {}
VehicleController::~VehicleController() = default;

void VehicleController::onEnable() { world().service<VehicleSystem>().add(*this); }

void VehicleController::onDisable() {
    if (auto* s = world().findService<VehicleSystem>()) s->remove(*this);
    drive_->teardown();
    speed = 0;
    engineRpm = 0;
}

Rigidbody* VehicleController::body() const { return getComponent<Rigidbody>(); }

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body();
    return rb ? dot(rb->velocity(), transform().forward()) : 0.0f;
}

bool VehicleController::grounded() const {
    if (!drive_->vehicle) return false;
    for (bool down : drive_->inContact)
        if (down) return true;
    return false;
}

void VehicleController::setWheelModels(Handle<Object> fl, Handle<Object> fr, Handle<Object> rl, Handle<Object> rr) {
    frontLeftWheel = fl;
    frontRightWheel = fr;
    rearLeftWheel = rl;
    rearRightWheel = rr;
}

// Keyboard (arrows or WASD through the axes, Space handbrake, Left Shift nitro), gamepad (the
// axes), and the on-screen controls of the current mode.
void VehicleController::readPlayerControls() {
    if (!isPlayerControlled) return;
    if (!canControl) {
        throttleInput = brakeInput = steerInput = handbrakeInput = 0;
        nitroHeld = false;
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
    throttleInput = clampv(std::max(vertical, 0.0f) + (dc && dc->gasHeld() ? 1.0f : 0.0f), 0.0f, 1.0f);
    brakeInput = clampv(std::max(-vertical, 0.0f) + (dc && dc->brakeHeld() ? 1.0f : 0.0f), 0.0f, 1.0f);
    steerInput = clampv(horizontal + (dc ? dc->steer(in) : 0.0f), -1.0f, 1.0f);
    handbrakeInput = in && in->getKey("Space") ? 1.0f : 0.0f;
    nitroHeld = (in && in->getKey("Left Shift")) || (dc && dc->nitroHeld());
    const Image* gauge = nitroGauge.get();
    const bool supply = gauge ? gauge->fillAmount() > 0 : nitroSupply > 0;
    boostInput = useNitro && nitroHeld && supply ? 2.5f : 1.0f;
}

void VehicleController::declare(TypeDecl<VehicleController>& d) {
    d.field("mass", &VehicleController::mass);
    d.field("centerOfMassOffset", &VehicleController::centerOfMassOffset);
    d.field("driveType", &VehicleController::driveType);
    d.field("engineTorque", &VehicleController::engineTorque);
    d.field("minEngineRpm", &VehicleController::minEngineRpm);
    d.field("maxEngineRpm", &VehicleController::maxEngineRpm);
    d.field("torqueCurve", &VehicleController::torqueCurve);
    d.field("gearRatios", &VehicleController::gearRatios);
    d.field("finalDrive", &VehicleController::finalDrive);
    d.field("reverseRatio", &VehicleController::reverseRatio);
    d.field("maxSpeed", &VehicleController::maxSpeed);
    d.field("maxReverseSpeed", &VehicleController::maxReverseSpeed);
    d.field("brakeTorque", &VehicleController::brakeTorque);
    d.field("handbrakeTorque", &VehicleController::handbrakeTorque);
    d.field("steerAngle", &VehicleController::steerAngle);
    d.field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle);
    d.field("highSpeedSteerAngleAtSpeed", &VehicleController::highSpeedSteerAngleAtSpeed);
    d.field("steerSpeed", &VehicleController::steerSpeed);
    d.field("wheelRadius", &VehicleController::wheelRadius);
    d.field("suspensionRestLength", &VehicleController::suspensionRestLength);
    d.field("suspensionStiffness", &VehicleController::suspensionStiffness);
    d.field("suspensionDamping", &VehicleController::suspensionDamping);
    d.field("suspensionCompression", &VehicleController::suspensionCompression);
    d.field("frictionSlip", &VehicleController::frictionSlip);
    d.field("handbrakeGrip", &VehicleController::handbrakeGrip);
    d.field("rollInfluence", &VehicleController::rollInfluence);
    d.field("downforce", &VehicleController::downforce);
    d.field("wheelPositions", &VehicleController::wheelPositions);
    d.field("autoReverse", &VehicleController::autoReverse);
    d.field("engineSound", &VehicleController::engineSound);
    d.field("engineSoundVolumeCap", &VehicleController::engineSoundVolumeCap);
    d.field("minEnginePitch", &VehicleController::minEnginePitch);
    d.field("maxEnginePitch", &VehicleController::maxEnginePitch);
    d.field("frontLeftWheel", &VehicleController::frontLeftWheel);
    d.field("frontRightWheel", &VehicleController::frontRightWheel);
    d.field("rearLeftWheel", &VehicleController::rearLeftWheel);
    d.field("rearRightWheel", &VehicleController::rearRightWheel);
    d.field("useNitro", &VehicleController::useNitro);
    d.field("nitroSupply", &VehicleController::nitroSupply);
    d.field("nitroConsumption", &VehicleController::nitroConsumption);
    d.field("nitroGauge", &VehicleController::nitroGauge);
    d.field("boostEffect", &VehicleController::boostEffect);
    d.field("isPlayerControlled", &VehicleController::isPlayerControlled);
    d.field("canControl", &VehicleController::canControl);
    d.resetStatics([] { VehicleController::mobileControlMode = 0; });
}
VT_DEFINE_TYPE(VehicleController)

}  // namespace vt
