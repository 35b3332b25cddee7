#pragma once
// An orbit camera: circles `target` under pointer drags, zooms with the scroll wheel, and swings
// back behind the target while it is driven.
#include "game/cameras/PointerDrag.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class CameraOrbit : public vt::Behaviour {
    VT_TYPE(CameraOrbit)
public:
    vt::Handle<vt::Object> target;
    float targetHeight = 1.7f;
    float distance = 10.0f;
    float maxDistance = 20.0f;
    float minDistance = 0.6f;
    float xSpeed = 200.0f;
    float ySpeed = 200.0f;
    int yMinLimit = -80;
    int yMaxLimit = 80;
    int zoomRate = 40;
    float rotationDampening = 3.0f;
    float zoomDampening = 5.0f;

    void start() override;
    void lateUpdate() override;

    static float ClampAngle(float angle, float min, float max);

    float yaw() const { return xDeg; }
    float pitch() const { return yDeg; }
    float currentZoom() const { return currentDistance; }
    float wantedZoom() const { return desiredDistance; }

private:
    float xDeg = 0, yDeg = 0;
    float currentDistance = 0, desiredDistance = 0, correctedDistance = 0;
    cameras::PointerDrag drag_;
};

}  // namespace game
