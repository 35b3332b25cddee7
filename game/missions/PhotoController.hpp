#pragma once
// One photo point. When the player drives in, the game drops into slow motion while the point's
// photo camera follows the vehicle and flashes; then the next point goes live, the counter goes
// up, and the final point completes the level.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace game {

class PhotosHander;
class photoCameraHandle;

class PhotoController : public vt::Behaviour {
    VT_TYPE(PhotoController)
public:
    static constexpr float kSlowMotionScale = 0.2f;
    static constexpr double kCaptureTime = 0.8;  // scaled seconds: 4 s of real time at 0.2

    vt::Handle<photoCameraHandle> PCH;
    vt::Handle<vt::Object> camera;
    vt::Handle<vt::Object> MainCamera;
    vt::Handle<vt::Object> NextPhoto;  // empty on the last point
    bool isFinal = false;
    vt::Handle<PhotosHander> PH;
    vt::Handle<vt::Object> gameplay;

    void start() override;
    void onTriggerEnter(vt::Collider& other) override;

    void Reset();

    // The vehicle has been caught here; the point only waits to go.
    bool taken() const { return taken_; }

private:
    bool taken_ = false;
};

}  // namespace game
