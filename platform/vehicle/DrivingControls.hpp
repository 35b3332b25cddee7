#pragma once
// The on-screen driving controls: a canvas object tagged "RCC_Canves" with gas, brake, left and
// right buttons, a nitro button (on an object tagged "nosbutton"), the nitro gauge image (on an
// object tagged "nosred") and a steering-wheel widget. The mobile control mode picks what shows:
// 0 the touch buttons, 1 tilt (the input tilt steers), 2 the steering wheel. Keyboard and
// gamepad work whatever the mode. A speedometer text, when given, shows the player's km/h.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {

class Button;
class Image;
class Input;
class SteeringWheel;
class Text;
class VehicleController;
class World;

class DrivingControls : public Behaviour {
    VT_TYPE(DrivingControls)
public:
    Handle<Button> gasButton, brakeButton, leftButton, rightButton, nitroButton;
    Handle<Image> nitroGauge;
    Handle<SteeringWheel> steeringWheel;
    Handle<Text> speedText;  // whole km/h of the vehicle tagged "Player"; 0 with none
    float tiltSensitivity = 2.5f;  // steer per unit of sideways tilt (in g)

    bool gasHeld() const;
    bool brakeHeld() const;
    bool nitroHeld() const;
    // The steering that the current mode gives, -1..1.
    float steer(const Input* input) const;

    void awake() override;
    void update() override;
    // Shows the controls of the current mode now.
    void applyMode();

    // Builds the standard layout under a new canvas object, tagged as the game expects.
    static Object& create(World& world);

private:
    void showSpeed();

    int shownMode_ = -1;
    Handle<VehicleController> car_;
    int shownSpeed_ = -1;
    int searchIn_ = 0;
};

}  // namespace vt
