#pragma once
// Drives a real car on Bullet: a raycast vehicle on the object's rigid body. Each physics step
// the player's controls are read into the inputs (when this is the player's car) before any
// fixedUpdate, and the forces from the inputs are applied after every fixedUpdate, so a
// behaviour that zeroes or clamps the inputs in fixedUpdate wins.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {

class AudioSource;
class Image;
class Rigidbody;

class VehicleController : public Behaviour {
    VT_TYPE(VehicleController)
public:
    VehicleController();
    ~VehicleController() override;

    // 0 touch buttons, 1 tilt, 2 steering wheel; shared by every vehicle and the on-screen controls.
    static int mobileControlMode;

    // ---- tuning, from the scene file ----
    float mass = 0;                  // kg; 0 keeps the rigid body's
    Vec3 centerOfMassOffset{0, -0.4f, 0};
    int driveType = 0;               // 0 rear wheels, 1 front wheels, 2 all four
    float engineTorque = 420;        // N m at the torque curve's peak
    float minEngineRpm = 900;
    float maxEngineRpm = 7000;
    std::vector<Vec2> torqueCurve;   // (rpm / max rpm, share of the peak); empty: a built-in curve
    std::vector<float> gearRatios{3.4f, 2.3f, 1.7f, 1.3f, 1.05f, 0.86f};
    float finalDrive = 3.7f;
    float reverseRatio = 3.3f;
    float maxSpeed = 180;            // km/h
    float maxReverseSpeed = 40;      // km/h
    float brakeTorque = 2400;        // N m per wheel
    float handbrakeTorque = 4000;    // N m per rear wheel
    float steerAngle = 38;           // degrees, at rest
    float highSpeedSteerAngle = 10;  // degrees, at highSpeedSteerAngleAtSpeed and above
    float highSpeedSteerAngleAtSpeed = 120;  // km/h
    float steerSpeed = 220;          // degrees a second the front wheels turn at
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 40;  // per kilogram of car
    float suspensionDamping = 4.5f;
    float suspensionCompression = 3.0f;
    float frictionSlip = 2.2f;       // grip
    float handbrakeGrip = 0.35f;     // share of the rear grip left while the handbrake is on
    float rollInfluence = 0.08f;
    float downforce = 2.5f;          // newtons per (m/s) squared
    std::vector<Vec3> wheelPositions;  // FL, FR, RL, RR in the car's space; empty: the wheel models'
    bool autoReverse = true;         // brake at a standstill drives backwards

    // ---- sound, wheels, nitro ----
    Handle<AudioSource> engineSound;
    float engineSoundVolumeCap = 1;
    float minEnginePitch = 0.6f;
    float maxEnginePitch = 1.9f;
    Handle<Object> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
    bool useNitro = true;
    float nitroSupply = 1;           // 0..1, spent while boosting when there is no gauge
    float nitroConsumption = 0.2f;   // a second
    Handle<Image> nitroGauge;        // the on-screen gauge; its fill amount is the supply
    Handle<Object> boostEffect;

    // ---- control ----
    bool isPlayerControlled = true;  // reads keyboard, gamepad and on-screen controls
    bool canControl = true;          // false holds every input at zero

    // ---- inputs, written by the player's controls, an AI or the game ----
    float throttleInput = 0;   // 0..1
    float brakeInput = 0;      // 0..1
    float steerInput = 0;      // -1..1, right positive
    float handbrakeInput = 0;  // 0..1
    float boostInput = 1;      // 1 at rest, 2.5 while the nitro is held and supply lasts
    bool nitroHeld = false;

    // ---- readouts, after each step ----
    float speed = 0;       // km/h: body speed in m/s times 3.6
    float engineRpm = 0;
    int gear = 1;          // -1 reverse, 1.. forward gears
    float forwardSpeed() const;  // m/s along the car's forward axis, signed

    Rigidbody* body() const;
    bool grounded() const;
    // Replaces the four visible wheels (front left, front right, rear left, rear right).
    void setWheelModels(Handle<Object> fl, Handle<Object> fr, Handle<Object> rl, Handle<Object> rr);

    void onEnable() override;
    void onDisable() override;

    // Steps of the vehicle system (VehicleSystem), in this order each physics step.
    void readPlayerControls();
    void applyForces(float dt);
    void afterStep(float dt);

    struct Drive;

private:
    std::unique_ptr<Drive> drive_;
};

}  // namespace vt
