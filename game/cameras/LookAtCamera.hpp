#pragma once
// Keeps its object's forward axis on a camera (billboards); with `lookOnlyOnAwake`, once at start.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Camera;
}

namespace game {

class LookAtCamera : public vt::Behaviour {
    VT_TYPE(LookAtCamera)
public:
    vt::Handle<vt::Camera> lookAtCamera;  // the main camera when empty at start
    bool lookOnlyOnAwake = false;

    void start() override;
    void update() override;
    void LookCam();
};

}  // namespace game
