#pragma once
// The interior steering wheel: follows the steering input over a range that shrinks with speed, and
// wobbles a little more the faster the car goes.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Rigidbody;
}

namespace game {

class SteeringWheelRotation : public vt::Behaviour {
    VT_TYPE(SteeringWheelRotation)
public:
    float angleChangeTimer = 0;     // seconds until the next wobble is chosen
    float steerwheelOffset = 0;     // degrees
    float lowestSpeedAtSteer = 45;  // m/s at which the range has shrunk to highSpeedSteerAngle
    float currentSteerAngle = 0;
    float steerWheelRotateFactor = 1;  // share of the way to the target a second
    float lowSpeedSteerAngle = 32;
    float highSpeedSteerAngle = 1;
    float speed = 0;  // km/h
    float timer = 0;
    float oldAngle = 0;
    float newAngle = 0;
    float steerWheelAngle = 0;
    vt::Handle<vt::Object> steerWheel;
    vt::Quat rot;  // the wheel's start pose
    bool controlled = true;
    vt::Handle<vt::Rigidbody> RB;

    static constexpr float kWobblePerKmh = 0.4f;  // degrees
    static constexpr float kTurnsPerRange = 10;   // wheel degrees per degree of steering range

    void start() override;
    void update() override;
};

}  // namespace game
