#pragma once
// On a camera: keeps a mirror image of `m_MainCamera` across `m_reflactionPlane` (its local x-z
// plane, local y the normal) after each render of its camera, for wet roads and water. The mirror
// camera stays switched off; it is drawn into the texture kTexture, which reflective materials
// name, while the quality level has reflections.
#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace vt {
class Camera;
}

namespace game {

class PlanerReflactionManager : public vt::Behaviour {
    VT_TYPE(PlanerReflactionManager)
public:
    static constexpr const char* kTexture = "PlanarReflection";

    vt::Handle<vt::Camera> m_ReflactionCamera;  // made at start
    vt::Handle<vt::Camera> m_MainCamera;
    vt::Handle<vt::Object> m_reflactionPlane;

    void start() override;
    void onAfterRender() override;
    void RenderReflaction();

    struct Pose {
        vt::Vec3 position, forward, up;
    };
    // The camera pose `eye` mirrored across the plane's local x-z plane.
    static Pose mirrored(const vt::Transform& plane, const Pose& eye);
};

}  // namespace game
