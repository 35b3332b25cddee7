#pragma once
// Turns its object while the pointer is dragged over the scene: yaw without limit, pitch kept
// within [minimumY, maximumY].
#include "game/cameras/PointerDrag.hpp"
#include "platform/core/Behaviour.hpp"

namespace game {

class MouseLook2 : public vt::Behaviour {
    VT_TYPE(MouseLook2)
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 5.0f;
    float sensitivityY = 5.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;

    void start() override;
    void update() override;

    float pitch() const { return rotationY; }

private:
    float rotationY = 0;
    cameras::PointerDrag drag_;
};

}  // namespace game
